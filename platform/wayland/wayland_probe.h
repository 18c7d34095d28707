// Whether a Wayland compositor is there, and the program's one connection to it.
#pragma once

struct wl_display;

// True when WAYLAND_DISPLAY or WAYLAND_SOCKET names a compositor: what GTK and SDL take as a
// Wayland session.
bool WaylandCompositorNamed();

// The connection to the named compositor, opened on the first call and kept until the process
// ends (a socket handed over in WAYLAND_SOCKET can be taken only once); null when none is
// named or it does not answer.
wl_display* ProbeWaylandDisplay();
