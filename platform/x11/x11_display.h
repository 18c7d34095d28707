// platform/x11/ is the show's side of the screen, on Xlib, GLX and Xft: the X connection, the
// child windows' side of the framework (the preview's window), a host's window drawn into with
// GLX, the monitors, the pointer and the swap interval. display/ and app/ call it, the core only
// through the side that main hands it; it never includes GTK.
// The program's one connection to the X server, for the windows it creates inside the windows
// of other programs, and the trap that turns X protocol errors into results.
#pragma once

#include <X11/Xlib.h>

// The connection, opened on the first call and kept until the process ends, when the server
// destroys what is left of the program's windows; null when there is no display. X protocol
// errors on it never end the process: they are caught by X11ErrorTrap.
Display* X11Display();

// Catches the X protocol errors of the requests made during its life.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display);
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;
    ~X11ErrorTrap();

    // Waits for the server to have handled every request so far; true when one of them failed.
    bool Failed();

private:
    Display* m_display;
};
