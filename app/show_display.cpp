#include "app/show_display.h"

#include <cstdlib>
#include <cstring>

#include "platform/posix/display_identity.h"

bool X11ShowAsked() {
    const char* backend = std::getenv("VELMORA_BACKEND");
    return backend && std::strcmp(backend, "x11") == 0;
}

std::string ShowDisplayIdentity() {
    std::string display = X11ShowAsked() ? std::string() : WaylandDisplayIdentity();
    return display.empty() ? X11DisplayIdentity(std::getenv("DISPLAY")) : display;
}
