#include "platform/x11/glx_host_window.h"

#include <cstdint>

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/x11/connection_wait.h"
#include "platform/x11/randr_changes.h"

namespace {

// Set by the error handler: the window named a missing window, or went away while drawn into.
bool g_xErrorSeen = false;

int RecordXError(Display* /*display*/, XErrorEvent* /*error*/) {
    g_xErrorSeen = true;
    return 0;
}

// Xlib ends the program on any error by default; while the host's window is in use an error
// only means that the window is unusable or gone.
class XErrorTrap {
public:
    XErrorTrap() : m_previous(XSetErrorHandler(RecordXError)) { g_xErrorSeen = false; }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;
    ~XErrorTrap() { XSetErrorHandler(m_previous); }

private:
    XErrorHandler m_previous;
};

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

template <typename T>
struct XFreeDeleter {
    void operator()(T* data) const { XFree(data); }
};

int ConfigAttrib(Display* display, GLXFBConfig config, int attribute) {
    int value = 0;
    glXGetFBConfigAttrib(display, config, attribute, &value);
    return value;
}

// Of the frame-buffer configurations on the window's visual that render RGBA into windows, the
// one with double buffering and a depth buffer, else as much of that as there is.
GLXFBConfig ConfigForVisual(Display* display, int screen, VisualID visual) {
    int count = 0;
    std::unique_ptr<GLXFBConfig, XFreeDeleter<GLXFBConfig>> configs(
        glXGetFBConfigs(display, screen, &count));
    GLXFBConfig best = nullptr;
    int bestScore = -1;
    for (int i = 0; configs && i < count; ++i) {
        GLXFBConfig config = configs.get()[i];
        if (static_cast<VisualID>(ConfigAttrib(display, config, GLX_VISUAL_ID)) != visual ||
            !(ConfigAttrib(display, config, GLX_RENDER_TYPE) & GLX_RGBA_BIT) ||
            !(ConfigAttrib(display, config, GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT)) {
            continue;
        }
        const int score = (ConfigAttrib(display, config, GLX_DOUBLEBUFFER) ? 2 : 0) +
                          (ConfigAttrib(display, config, GLX_DEPTH_SIZE) > 0 ? 1 : 0);
        if (score > bestScore) {
            best = config;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

struct GlxHostWindow::Connection {
    std::unique_ptr<Display, DisplayCloser> display;
    Window window = 0;
    bool isRoot = false;
    int randrEventBase = -1;  // -1 without RandR
    GLXContext context = nullptr;
    XErrorTrap errors;

    ~Connection() {
        if (context) {
            glXMakeCurrent(display.get(), None, nullptr);
            glXDestroyContext(display.get(), context);
        }
        XSync(display.get(), False);
    }
};

std::unique_ptr<GlxHostWindow> GlxHostWindow::Open(HWND window, Failure& failure) {
    failure = Failure::NoWindow;
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        return nullptr;
    }
    Display* dpy = display.get();
    auto connection = std::make_unique<Connection>();
    connection->display = std::move(display);
    connection->window = window ? static_cast<Window>(reinterpret_cast<std::uintptr_t>(window))
                                : DefaultRootWindow(dpy);

    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy, connection->window, &attributes) || g_xErrorSeen) {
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
    const auto refuse = [&]() -> std::unique_ptr<GlxHostWindow> {
        g_xErrorSeen = false;
        XWindowAttributes still;
        if (XGetWindowAttributes(dpy, connection->window, &still) && !g_xErrorSeen) {
            failure = Failure::NoGlOnVisual;
        }
        return nullptr;
    };

    int errorBase = 0, eventBase = 0;
    if (!glXQueryExtension(dpy, &errorBase, &eventBase)) {
        return refuse();
    }
    GLXFBConfig config = ConfigForVisual(dpy, XScreenNumberOfScreen(attributes.screen),
                                         XVisualIDFromVisual(attributes.visual));
    if (!config) {
        return refuse();
    }
    connection->context = glXCreateNewContext(dpy, config, GLX_RGBA_TYPE, nullptr, True);
    if (!connection->context ||
        !glXMakeCurrent(dpy, connection->window, connection->context)) {
        return refuse();
    }
    XSync(dpy, False);
    if (g_xErrorSeen) {
        return refuse();
    }
    // A window that is viewable counts as seen until the server says it is covered; one that is
    // not is seen once the server says it has become so.
    const bool visible = connection->isRoot || attributes.map_state == IsViewable;
    return std::unique_ptr<GlxHostWindow>(
        new GlxHostWindow(std::move(connection), attributes.width, attributes.height, visible));
}

GlxHostWindow::GlxHostWindow(std::unique_ptr<Connection> connection, int width, int height,
                             bool visible)
    : m_connection(std::move(connection)), m_width(width), m_height(height), m_visible(visible) {}

GlxHostWindow::~GlxHostWindow() = default;

GlxHostWindow::Events GlxHostWindow::TakeEvents() {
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
    events.gone = events.gone || g_xErrorSeen;
    return events;
}

void GlxHostWindow::WaitForEvents(
    int alsoWatched, std::optional<std::chrono::steady_clock::time_point> until) const {
    WaitForConnection(m_connection->display.get(), alsoWatched, until);
}

void GlxHostWindow::SwapBuffers() {
    glXSwapBuffers(m_connection->display.get(), m_connection->window);
}
