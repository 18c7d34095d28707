#pragma once

// The run mode that the screen-saver host (or the user) asks for on the command line.
enum SaverMode : int {
    ModeConfig = 0,  // the settings dialog; also when no flag matches
    ModePreview = 1, // the product name inside the host's preview window
    ModeShow = 2,    // the full-screen show
    ModeHostWindow = 3, // the show inside a window that a screen-saver host hands over
    ModeUsage = 4,   // --help: the usage on standard output
    ModeVersion = 5, // --version: the program's name and version on standard output
    ModeIdleHost = 6, // --idle: waits for the user to be away, then starts the show
};
