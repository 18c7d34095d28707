/*
 * Picks the show's display identity, Wayland's before X11's, reading VELMORA_BACKEND afresh on
 * each call.
 */
#include "app/show_display.h"

#include <cstdlib>

#include "app/show_backend.h"
#include "platform/posix/display_identity.h"

bool X11ShowAsked() {
    return BackendAsksForX11(std::getenv("VELMORA_BACKEND"));
}

std::string ShowDisplayIdentity() {
    std::string display = X11ShowAsked() ? std::string() : WaylandDisplayIdentity();
    // Empty means no Wayland; X11DisplayIdentity gets null when DISPLAY is unset.
    return display.empty() ? X11DisplayIdentity(std::getenv("DISPLAY")) : display;
}
