#include "platform/x11/show_input.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include "platform/x11/connection_wait.h"
#include "platform/x11/probe_display.h"
#include "platform/x11/randr_changes.h"

namespace {

// How long another program's grab is waited out: a menu or a key held as the show starts.
constexpr std::chrono::seconds kGrabPatience{2};

}  // namespace

struct ShowInput::State {
    Display* display = nullptr;
    Window window = None;
    int randrEventBase = -1;  // -1 without RandR
    int width = 0;
    int height = 0;
    bool mapped = false;
    bool keyboardHeld = false;
    bool pointerHeld = false;
    bool refusalTold = false;
    std::chrono::steady_clock::time_point grabDeadline{};
};

std::unique_ptr<ShowInput> ShowInput::ForCurrentGlWindow() {
    Display* display = ProbeDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window) {
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->display = display;
    state->window = window;
    // Key presses and motion on the window reach this connection too (as they reach GLUT's)
    // while the grabs are not had; buttons only one client may take, and GLUT has them.
    XSelectInput(display, window, KeyPressMask | PointerMotionMask | StructureNotifyMask);
    // A new monitor configures the root window, its size unchanged where only RandR's
    // monitors change; new modes come as RandR's own events.
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, StructureNotifyMask);
    state->randrEventBase = SelectRandrChanges(display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes)) {
        state->mapped = attributes.map_state == IsViewable;
        state->width = attributes.width;
        state->height = attributes.height;
    }
    state->grabDeadline = std::chrono::steady_clock::now() + kGrabPatience;
    XFlush(display);
    return std::unique_ptr<ShowInput>(new ShowInput(std::move(state)));
}

ShowInput::ShowInput(std::unique_ptr<State> state) : m_state(std::move(state)) {}

ShowInput::~ShowInput() = default;

void ShowInput::TryGrabs() {
    State& s = *m_state;
    if (!s.keyboardHeld) {
        s.keyboardHeld = XGrabKeyboard(s.display, s.window, False, GrabModeAsync, GrabModeAsync,
                                       CurrentTime) == GrabSuccess;
    }
    if (!s.pointerHeld) {
        // Reported to this connection alone, in the window's and the screen's coordinates; the
        // cursor stays the window's own (none).
        s.pointerHeld =
            XGrabPointer(s.display, s.window, False,
                         ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                         GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
    }
}

ShowInput::Events ShowInput::TakeEvents(const std::function<bool(int x, int y)>& motionEnds) {
    State& s = *m_state;
    Events events;
    while (XPending(s.display) > 0) {
        XEvent event;
        XNextEvent(s.display, &event);
        switch (event.type) {
        case KeyPress:
        case ButtonPress:
            events.ended = true;
            break;
        case MotionNotify:
            events.ended = events.ended || motionEnds(event.xmotion.x_root, event.xmotion.y_root);
            break;
        case MapNotify:
            if (event.xmap.window == s.window && !s.mapped) {
                s.mapped = true;
                s.grabDeadline = std::chrono::steady_clock::now() + kGrabPatience;
            }
            break;
        case ConfigureNotify:
            if (event.xconfigure.window == s.window) {
                s.width = event.xconfigure.width;
                s.height = event.xconfigure.height;
                events.windowMoved = true;
            } else if (event.xconfigure.window == DefaultRootWindow(s.display)) {
                events.monitorsChanged = true;
            }
            break;
        default:
            events.monitorsChanged = events.monitorsChanged || IsRandrChange(event, s.randrEventBase);
            break;
        }
    }
    const bool allHeld = s.keyboardHeld && s.pointerHeld;
    if (s.mapped && !allHeld && !s.refusalTold) {
        TryGrabs();
        if (!(s.keyboardHeld && s.pointerHeld) &&
            std::chrono::steady_clock::now() >= s.grabDeadline) {
            s.refusalTold = true;
            events.grabsRefused = true;
        }
    }
    return events;
}

int ShowInput::Width() const {
    return m_state->width;
}

int ShowInput::Height() const {
    return m_state->height;
}

void ShowInput::WaitForEvents(std::chrono::steady_clock::time_point until) const {
    WaitForConnection(m_state->display, -1, until);
}
