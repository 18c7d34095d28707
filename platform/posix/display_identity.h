// What tells one display from another, for the guards that let one program of a user's run per
// display: the same text for every spelling, variable or link that leads to the same display, and
// a different one for another display. Each text is short and printable.
#pragma once

#include <string>

// The X display that DISPLAY names, as the X client library reads it
// ([protocol/]host:number[.screen]): ":N" for the local display N, whatever the screen and
// however it is spelt (":0", ":0.1", "unix:0", "unix/:0", ":00"); "host:N" for a display over
// TCP, the host in lower case and the loopback host's spellings as "localhost". "localhost:N"
// is not ":N": over TCP it is most often a forward of another machine's display (ssh's
// localhost:10). A value that begins with '/' (a socket's path) stands as it is. Empty when
// display is null or names no display.
std::string X11DisplayIdentity(const char* display);

// The Wayland compositor that the program would talk to, as libwayland finds it (the socket
// handed over in WAYLAND_SOCKET, else WAYLAND_DISPLAY's socket, absolute or in
// XDG_RUNTIME_DIR), known by the process at the other end of a connection to it (the kernel's
// peer credentials): "wayland-pid-<pid>". So two names, links or folders that reach one
// compositor give one text. Empty when none is named or none answers; never waits.
std::string WaylandDisplayIdentity();
