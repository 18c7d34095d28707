// How a full-screen show ended, which app/ turns into the program's exit status.
#pragma once

enum class ShowRunEnd {
    Refused,     // the picture cannot be shown: its messages have been shown
    NoDisplay,   // the display offers no way to draw the show (a Wayland compositor's shell or GL)
    Input,       // the user ended the show
    Lost,        // the connection to the display or the show's window is lost
};
