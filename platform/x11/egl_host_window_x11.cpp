#include "platform/x11/egl_host_window.h"

#include <cstdint>
#include <optional>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/egl/egl_context.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/randr_changes.h"
#include "platform/x11/monitors.h"

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

}  // namespace

struct EglHostWindow::Connection {
    std::unique_ptr<Display, DisplayCloser> display;
    Window window = 0;
    bool isRoot = false;
    int randrEventBase = -1;  // -1 without RandR
    std::unique_ptr<EglContext> egl;
    EGLSurface surface = EGL_NO_SURFACE;
    // While the host's window is in use an error only means that the window is unusable or
    // gone: the window named a missing window, or went away while drawn into.
    std::optional<X11ErrorTrap> errors;

    ~Connection() {
        if (surface != EGL_NO_SURFACE) {
            egl->DestroySurface(surface);
        }
        egl.reset();
        XSync(display.get(), False);
    }
};

std::unique_ptr<EglHostWindow> EglHostWindow::Open(HWND window, Failure& failure) {
    failure = Failure::NoWindow;
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        return nullptr;
    }
    Display* dpy = display.get();
    auto connection = std::make_unique<Connection>();
    connection->display = std::move(display);
    connection->errors.emplace(dpy);
    connection->window = window ? static_cast<Window>(reinterpret_cast<std::uintptr_t>(window))
                                : DefaultRootWindow(dpy);

    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy, connection->window, &attributes) ||
        connection->errors->Seen()) {
        return nullptr;
    }
    connection->isRoot = connection->window == DefaultRootWindow(dpy);
    // Sizes, the window's end and whether it is seen; its input stays with the host. The root
    // window's configuration also tells of new monitors (the screen's size may stay the same),
    // and RandR of new modes.
    XSelectInput(dpy, connection->window,
                 StructureNotifyMask | (connection->isRoot ? 0 : VisibilityChangeMask));
    connection->randrEventBase = connection->isRoot ? SelectRandrChanges(dpy) : -1;
    // From here a failure is the visual's, unless the window has gone meanwhile.
    const auto refuse = [&]() -> std::unique_ptr<EglHostWindow> {
        connection->errors->Forget();
        XWindowAttributes still;
        if (XGetWindowAttributes(dpy, connection->window, &still) &&
            !connection->errors->Seen()) {
            failure = Failure::NoGlOnVisual;
        }
        return nullptr;
    };

    // The scene's configurations have 8 bits a colour, which only a true-colour visual of 24
    // bits or more can carry; for any other EGL is not even started (the driver would complain
    // on standard error of a screen it finds no configuration for).
    if (attributes.visual->c_class != TrueColor || attributes.depth < 24) {
        return refuse();
    }
    connection->egl = EglContext::Open(dpy, XVisualIDFromVisual(attributes.visual));
    if (!connection->egl) {
        return refuse();
    }
    connection->surface = connection->egl->CreateSurface(connection->window);
    if (connection->surface == EGL_NO_SURFACE ||
        !connection->egl->MakeCurrent(connection->surface)) {
        return refuse();
    }
    if (connection->errors->Failed()) {
        return refuse();
    }
    // A window that is viewable counts as seen until the server says it is covered; one that is
    // not is seen once the server says it has become so.
    const bool visible = connection->isRoot || attributes.map_state == IsViewable;
    return std::unique_ptr<EglHostWindow>(
        new EglHostWindow(std::move(connection), attributes.width, attributes.height, visible));
}

EglHostWindow::EglHostWindow(std::unique_ptr<Connection> connection, int width, int height,
                             bool visible)
    : m_connection(std::move(connection)), m_width(width), m_height(height), m_visible(visible) {}

EglHostWindow::~EglHostWindow() = default;

bool EglHostWindow::IsRoot() const {
    return m_connection->isRoot;
}

std::vector<RECT> EglHostWindow::MonitorRectsInWindow() const {
    return ::MonitorRectsInWindow(m_connection->display.get(), m_connection->window);
}

double EglHostWindow::MonitorRefreshRate() const {
    return ::MonitorRefreshRate(m_connection->display.get());
}

EglHostWindow::Events EglHostWindow::TakeEvents() {
    Display* dpy = m_connection->display.get();
    Events events;
    while (XPending(dpy) > 0) {
        XEvent event;
        XNextEvent(dpy, &event);
        if (IsRandrChange(event, m_connection->randrEventBase)) {
            events.monitorsChanged = true;
        } else if (event.type == ConfigureNotify &&
                   event.xconfigure.window == m_connection->window) {
            if (event.xconfigure.width != m_width || event.xconfigure.height != m_height) {
                m_width = event.xconfigure.width;
                m_height = event.xconfigure.height;
                events.resized = true;
            }
            events.monitorsChanged = events.monitorsChanged || m_connection->isRoot;
        } else if (event.type == VisibilityNotify) {
            m_visible = event.xvisibility.state != VisibilityFullyObscured;
        } else if (event.type == UnmapNotify && event.xunmap.window == m_connection->window) {
            m_visible = false;
        } else if (event.type == DestroyNotify &&
                   event.xdestroywindow.window == m_connection->window) {
            events.gone = true;
        }
    }
    events.gone = events.gone || m_connection->errors->Seen();
    return events;
}

void EglHostWindow::WaitForEvents(
    int alsoWatched, std::optional<std::chrono::steady_clock::time_point> until) const {
    WaitForConnection(m_connection->display.get(), alsoWatched, until);
}

void EglHostWindow::SwapBuffers() {
    m_connection->egl->Swap(m_connection->surface);
}
