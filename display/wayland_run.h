// The full-screen show on a Wayland compositor: the same picture, texture and animation as the
// X11 show, a whole scene on every output in the same pose, until a key, a button or a pointer
// move of 6 pixels.
#pragma once

enum class WaylandRunEnd {
    Refused,     // the picture cannot be shown: its messages have been shown
    NoDisplay,   // the compositor offers no shell or no OpenGL to draw the show with
    Input,       // the user ended the show
    Lost,        // the connection to the compositor is lost, or it does not answer
};

WaylandRunEnd RunSaverOnWayland(const char* path);
