// A wait on an X connection that a frame loop can bound: for its next event, another
// descriptor, or the time of the next frame.
#pragma once

#include <chrono>
#include <optional>

#include <X11/Xlib.h>

// Returns at once when events have arrived already; else once the connection or alsoWatched
// (a descriptor, or -1) is readable, or the time until (without one: no end) has come.
void WaitForConnection(Display* display, int alsoWatched,
                       std::optional<std::chrono::steady_clock::time_point> until);
