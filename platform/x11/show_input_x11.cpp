#include "platform/x11/show_input.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include "platform/input_rules.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/randr_changes.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// How long another program's grab is waited out before the show says so: a menu or a key held
// as the show starts. The grabs are tried for again all the while, also after that.
constexpr std::chrono::seconds kGrabPatience{2};

// How long an unmapped window is given to be mapped again (a window manager may take its time
// with the request) before the show counts it as lost.
constexpr std::chrono::seconds kTakeBackPatience{5};

void (*g_connectionLost)() = nullptr;
Window g_window = None;
bool g_windowFailed = false;

// Xlib's own handlers end the process with status 1, the status of input ending the show.
int EndOnLostConnection(Display* /*display*/) {
    g_connectionLost();
    return 0;
}

// A request on the window that failed, freeglut's or the GL driver's, means a window that
// another client destroyed: told as the window's loss at the next look, outside Xlib. Other
// failures concern no part of the show that it could not do without.
int RecordFailedRequest(Display* /*display*/, XErrorEvent* error) {
    g_windowFailed = g_windowFailed || error->resourceid == g_window;
    return 0;
}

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
    SteadyClock::time_point grabDeadline{};
    // Set while the window, unmapped by another client, has been asked to be mapped again.
    std::optional<SteadyClock::time_point> takeBackDeadline;
};

namespace {

void TakeEvent(ShowInput::State& s, XEvent& event, ShowInput::Events& events) {
    switch (event.type) {
    case KeyPress:
        events.pressed = events.pressed || InputEndsShow(InputAction::KeyDown);
        break;
    case ButtonPress:
        events.pressed = events.pressed || InputEndsShow(InputAction::ButtonDown);
        break;
    case ButtonRelease:
        events.pressed = events.pressed || InputEndsShow(InputAction::ButtonUp);
        break;
    case MotionNotify:
        events.pointer.push_back({event.xmotion.x_root, event.xmotion.y_root});
        break;
    case MapNotify:
        if (event.xmap.window == s.window && !s.mapped) {
            s.mapped = true;
            events.mappedAgain = events.mappedAgain || s.takeBackDeadline.has_value();
            s.takeBackDeadline.reset();
            s.grabDeadline = SteadyClock::now() + kGrabPatience;
        }
        break;
    case UnmapNotify:
        if (event.xunmap.window == s.window) {
            // The server gave up the grabs with the window's mapping.
            s.mapped = false;
            s.keyboardHeld = false;
            s.pointerHeld = false;
            XMapRaised(s.display, s.window);
            XFlush(s.display);
            s.takeBackDeadline = SteadyClock::now() + kTakeBackPatience;
        }
        break;
    case DestroyNotify:
        events.gone = events.gone || event.xdestroywindow.window == s.window;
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

void TryGrabs(ShowInput::State& s) {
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

}  // namespace

std::unique_ptr<ShowInput> ShowInput::ForCurrentGlWindow(void (*connectionLost)()) {
    Display* display = ProbeDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window) {
        return nullptr;
    }
    // For every connection of the process: GLUT's is lost with this one, and it reports the
    // failures of the window's requests.
    g_connectionLost = connectionLost;
    g_window = window;
    XSetIOErrorHandler(EndOnLostConnection);
    XSetErrorHandler(RecordFailedRequest);
    auto state = std::make_unique<State>();
    state->display = display;
    state->window = window;
    // Key presses and motion on the window reach this connection too (as they reach GLUT's)
    // while the grabs are not had; buttons only one client may take, and GLUT has them.
    // Its mapping and its end come here as well.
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
    state->grabDeadline = SteadyClock::now() + kGrabPatience;
    XFlush(display);
    return std::unique_ptr<ShowInput>(new ShowInput(std::move(state)));
}

ShowInput::ShowInput(std::unique_ptr<State> state) : m_state(std::move(state)) {}

ShowInput::~ShowInput() = default;

ShowInput::Events ShowInput::TakeEvents() {
    State& s = *m_state;
    Events events;
    while (XPending(s.display) > 0) {
        XEvent event;
        XNextEvent(s.display, &event);
        TakeEvent(s, event, events);
    }
    const auto now = SteadyClock::now();
    if (s.takeBackDeadline && now >= *s.takeBackDeadline) {
        events.gone = true;
    }
    if (s.mapped && !(s.keyboardHeld && s.pointerHeld)) {
        TryGrabs(s);
        if (!(s.keyboardHeld && s.pointerHeld) && !s.refusalTold && now >= s.grabDeadline) {
            s.refusalTold = true;
            events.grabsRefused = true;
        }
    }
    events.gone = events.gone || g_windowFailed;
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
