/*
 * Asks the server, over the probe connection, where the pointer is relative to the default root
 * window.
 */
#include "platform/x11/pointer.h"

#include "platform/x11/x11_display.h"

BOOL GetCursorPos(POINT* pos) {
    Display* display = ProbeDisplay();
    if (!display) {
        return FALSE;
    }
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    // False when the pointer is on another screen than this root; *pos is then left untouched.
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY,
                       &windowX, &windowY, &buttons)) {
        return FALSE;
    }
    pos->x = rootX;
    pos->y = rootY;
    return TRUE;
}
