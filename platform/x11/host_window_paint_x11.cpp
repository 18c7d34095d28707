#include "platform/x11/host_window_paint.h"

#include <cstdint>

#include <poll.h>
#include <X11/Xlib.h>

#include "platform/posix/termination_signal.h"
#include "platform/x11/x11_dc.h"
#include "platform/x11/x11_display.h"

namespace {

// The window's size, or false when it is gone.
bool ClientSize(Display* display, Window window, RECT& client) {
    X11ErrorTrap trap(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || trap.Failed()) {
        return false;
    }
    client = RECT{0, 0, attributes.width, attributes.height};
    return true;
}

// False when the window went while being painted.
bool Paint(Display* display, Window window, const HostWindowPainter& paint) {
    RECT client{};
    if (!ClientSize(display, window, client)) {
        return false;
    }
    X11ErrorTrap trap(display);
    if (const HDC dc = OpenX11DC(display, window)) {
        paint(dc, client);
        CloseX11DC(dc);
    }
    return !trap.Failed();
}

// Sleeps until the server has sent something or a termination signal has arrived.
void WaitForEventOrSignal(Display* display, const TerminationSignal& termination) {
    pollfd watched[] = {{ConnectionNumber(display), POLLIN, 0},
                        {termination.Descriptor(), POLLIN, 0}};
    poll(watched, 2, -1);
}

}  // namespace

void PaintHostWindowUntilEnd(HWND handle, TerminationSignal& termination,
                             const HostWindowPainter& paint) {
    Display* display = X11Display();
    if (!display) {
        return;
    }
    const Window window = handle ? static_cast<Window>(reinterpret_cast<std::uintptr_t>(handle))
                                 : DefaultRootWindow(display);
    RECT size{};
    {
        X11ErrorTrap trap(display);
        // Other clients may watch the same window: the host keeps its own input and events.
        XSelectInput(display, window, ExposureMask | StructureNotifyMask);
        if (trap.Failed() || !ClientSize(display, window, size)) {
            return;
        }
    }
    bool due = true;
    while (!termination.Raised()) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == DestroyNotify && event.xdestroywindow.window == window) {
                return;
            }
            if (event.type == Expose && event.xexpose.window == window) {
                due = true;
            } else if (event.type == ConfigureNotify && event.xconfigure.window == window &&
                       (event.xconfigure.width != size.right ||
                        event.xconfigure.height != size.bottom)) {
                size = RECT{0, 0, event.xconfigure.width, event.xconfigure.height};
                due = true;
            }
        }
        // Painted once the events that have come are all taken: a burst of them paints once.
        if (due) {
            if (!Paint(display, window, paint)) {
                return;
            }
            due = false;
            continue;
        }
        WaitForEventOrSignal(display, termination);
    }
}
