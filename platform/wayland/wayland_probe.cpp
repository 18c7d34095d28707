/*
 * Finds the compositor through the environment and opens the connection that all callers share.
 */
#include "platform/wayland/wayland_probe.h"

#include <cstdlib>

#include <wayland-client.h>

bool WaylandCompositorNamed() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    return (name && *name) || std::getenv("WAYLAND_SOCKET");
}

wl_display* ProbeWaylandDisplay() {
    // A failed connection is kept as null too, and is not tried again.
    static wl_display* const display =
        WaylandCompositorNamed() ? wl_display_connect(nullptr) : nullptr;
    return display;
}
