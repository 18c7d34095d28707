#include <memory>

#include <X11/Xlib.h>

#include "platform/x11/pointer.h"

namespace {
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
}  // namespace

BOOL GetCursorPos(POINT* pos) {
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        return FALSE;
    }
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    if (!XQueryPointer(display.get(), DefaultRootWindow(display.get()), &root, &child, &rootX,
                       &rootY, &windowX, &windowY, &buttons)) {
        return FALSE;
    }
    pos->x = rootX;
    pos->y = rootY;
    return TRUE;
}
