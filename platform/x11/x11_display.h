// platform/x11/ is the show's side of the screen, on Xlib, GLX and Xft: the X connection, the
// child windows' side of the framework (the preview's window), a host's window drawn into with
// GLX, the monitors, the pointer and the swap interval. display/ and app/ call it, the core only
// through the side that main hands it; it never includes GTK.

// The program's connections to the X server and their errors: the one for the windows it creates
// inside the windows of other programs, the probe connection, a wait on a connection, and the
// trap that turns X protocol errors into results.
#pragma once

#include <chrono>
#include <optional>

#include <X11/Xlib.h>

// The connection, opened on the first call and kept until the process ends, when the server
// destroys what is left of the program's windows; null when there is no display. X protocol
// errors on it never end the process: they are caught by X11ErrorTrap.
Display* X11Display();

// The connection on which the program asks the display its questions before a mode starts
// (is there a display, where is the pointer). It has Xlib's own error handling: nothing is
// drawn on it. Null when there is no display.
Display* ProbeDisplay();

// A wait on an X connection that a frame loop can bound: for its next event, another
// descriptor, or the time of the next frame. Returns at once when events have arrived already;
// else once the connection or alsoWatched (a descriptor, or -1) is readable, or the time until
// (without one: no end) has come.
void WaitForConnection(Display* display, int alsoWatched,
                       std::optional<std::chrono::steady_clock::time_point> until);

// Catches the X protocol errors of the requests made during its life, on any of the process's
// connections, where Xlib's own handler would end the process: the program's one trap.
class X11ErrorTrap {
public:
    // Waits for display's earlier requests first: their failures are not this trap's.
    explicit X11ErrorTrap(Display* display);
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;
    ~X11ErrorTrap();

    // Waits for the server to have handled every request so far; true when one of them failed.
    bool Failed();
    // True when a failure has been reported so far, without waiting for the server.
    bool Seen() const;
    // Counts the failures from here on only.
    void Forget();

private:
    Display* m_display;
    XErrorHandler m_previous;
};
