/*
 * Reads where the monitors lie and asks the window manager to spread the current GLX window over
 * them. The rectangles come from Xinerama in root coordinates and are shifted into the window's
 * own on request. Full-screen state and the choice of monitors are asked for with client messages,
 * which the window manager may ignore; CoverWholeScreen instead combines a property, a message and
 * a plain move and resize.
 */
#include "platform/x11/monitors.h"

#include <memory>

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>

namespace {

struct XFreeDeleter {
    void operator()(void* data) const { XFree(data); }
};

constexpr long kNetWmStateAdd = 1;
constexpr long kSourceApplication = 1;

// Sends an EWMH request about the window to the window manager.
void SendToWindowManager(Display* display, Window window, const char* type, long a0, long a1,
                         long a2, long a3, long a4) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = a0;
    event.xclient.data.l[1] = a1;
    event.xclient.data.l[2] = a2;
    event.xclient.data.l[3] = a3;
    event.xclient.data.l[4] = a4;
    // Goes to the root window with the substructure masks, because the window manager listens
    // there. It is only queued here: the callers flush.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// Xinerama's screens, which follow RandR's monitors; none without a display.
std::vector<RECT> MonitorRectsOf(Display* display) {
    std::vector<RECT> monitors;
    int eventBase = 0, errorBase = 0;
    if (!display || !XineramaQueryExtension(display, &eventBase, &errorBase) ||
        !XineramaIsActive(display)) {
        return monitors;
    }
    int count = 0;
    std::unique_ptr<XineramaScreenInfo, XFreeDeleter> screens(
        XineramaQueryScreens(display, &count));
    for (int i = 0; screens && i < count; ++i) {
        const XineramaScreenInfo& s = screens.get()[i];
        // A 1920x1080 screen at x 1920 becomes left 1920, top 0, right 3840, bottom 1080.
        monitors.push_back({s.x_org, s.y_org, s.x_org + s.width, s.y_org + s.height});
    }
    return monitors;
}

}  // namespace

std::vector<RECT> MonitorRects() {
    return MonitorRectsOf(glXGetCurrentDisplay());
}

std::vector<RECT> MonitorRectsInWindow() {
    return MonitorRectsInWindow(glXGetCurrentDisplay(), glXGetCurrentDrawable());
}

std::vector<RECT> MonitorRectsInWindow(Display* display, unsigned long window) {
    std::vector<RECT> monitors = MonitorRectsOf(display);
    // Also the way out for a null display, which must not reach the Xlib calls below.
    if (monitors.empty()) {
        return monitors;
    }
    int x = 0, y = 0;
    Window child = None;
    // The window's own corner (0, 0) in root coordinates, which is its position on the screen even
    // when a window manager's frame is its parent.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    for (RECT& m : monitors) {
        // With the window at x 1920, a monitor from 0 to 1920 becomes -1920 to 0: coordinates left
        // of or above the window are negative.
        m = {m.left - x, m.top - y, m.right - x, m.bottom - y};
    }
    return monitors;
}

bool WindowManagerSpansMonitors() {
    Display* display = glXGetCurrentDisplay();
    if (!display) {
        return false;
    }
    const Atom wanted = XInternAtom(display, "_NET_WM_FULLSCREEN_MONITORS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so up to 4096 atoms are read. Success is also returned when
    // the property does not exist; the type is then None, which the check below catches.
    if (XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_SUPPORTED", False), 0, 4096, False,
                           XA_ATOM, &type, &format, &count, &remaining, &data) != Success) {
        return false;
    }
    std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
    if (type != XA_ATOM || format != 32) {
        return false;
    }
    // Xlib hands out format 32 data as an array of longs, whatever the long's width, so it can be
    // read as Atoms.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
        if (atoms[i] == wanted) {
            return true;
        }
    }
    return false;
}

void RequestFullScreenState() {
    Display* display = glXGetCurrentDisplay();
    // The first 0 means that no second state is changed along with this one.
    SendToWindowManager(display, glXGetCurrentDrawable(), "_NET_WM_STATE", kNetWmStateAdd,
                        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False)),
                        0, kSourceApplication, 0);
    XFlush(display);
}

void RequestFullScreenMonitors(int top, int bottom, int left, int right) {
    Display* display = glXGetCurrentDisplay();
    // EWMH fixes this order: top, bottom, left, right, then the source. For two monitors side by
    // side, 0 on the left and 1 on the right, left is 0 and right is 1.
    SendToWindowManager(display, glXGetCurrentDrawable(), "_NET_WM_FULLSCREEN_MONITORS", top,
                        bottom, left, right, kSourceApplication);
    XFlush(display);
}

void CoverWholeScreen() {
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    // The Motif hints' decorations field (flag 2) at 0: no frame.
    long noFrame[5] = {2, 0, 0, 0, 0};
    const Atom motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    // The property's type is the same atom as its name. The 5 counts elements, not bytes, and
    // format 32 elements must be passed as longs.
    XChangeProperty(display, window, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(noFrame), 5);
    SendToWindowManager(display, window, "_NET_WM_STATE", kNetWmStateAdd,
                        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_ABOVE", False)), 0,
                        kSourceApplication, 0);
    Screen* screen = DefaultScreenOfDisplay(display);
    XMoveResizeWindow(display, window, 0, 0, WidthOfScreen(screen), HeightOfScreen(screen));
    XFlush(display);
}
