#include "platform/x11/x11_display.h"

namespace {
// Set by the error handler; read and cleared by the trap.
bool g_errorSeen = false;

// Xlib's own handler ends the process. A window of another program can go at any time, so
// errors are recorded instead, for the trap of the request that caused them; the program's
// own connection keeps this handler between traps too.
int RecordError(Display* /*display*/, XErrorEvent* /*event*/) {
    g_errorSeen = true;
    return 0;
}

Display* OpenDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (display) {
        XSetErrorHandler(RecordError);
    }
    return display;
}
}  // namespace

// Never closed: the windows in the window table may outlive any object that would close it
// at exit, and their destruction still talks to the server.
Display* X11Display() {
    static Display* const display = OpenDisplay();
    return display;
}

X11ErrorTrap::X11ErrorTrap(Display* display) : m_display(display) {
    XSync(m_display, False);
    m_previous = XSetErrorHandler(RecordError);
    g_errorSeen = false;
}

X11ErrorTrap::~X11ErrorTrap() {
    XSync(m_display, False);
    XSetErrorHandler(m_previous);
    g_errorSeen = false;
}

bool X11ErrorTrap::Failed() {
    XSync(m_display, False);
    return g_errorSeen;
}

bool X11ErrorTrap::Seen() const {
    return g_errorSeen;
}

void X11ErrorTrap::Forget() {
    g_errorSeen = false;
}
