#include "platform/x11/display_check.h"

#include <X11/Xlib.h>

bool DisplayCanBeOpened() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return false;
    }
    XCloseDisplay(display);
    return true;
}
