#include "platform/x11/x11_window.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/native_window.h"
#include "platform/paint_dc.h"
#include "platform/window_messages.h"
#include "platform/window_styles.h"
#include "platform/x11/x11_dc.h"
#include "platform/x11/x11_display.h"

namespace {
Window ToXWindow(HWND handle) {
    return static_cast<Window>(reinterpret_cast<std::uintptr_t>(handle));
}

// X ids have their top three bits clear; a larger handle (one of the program's own windows of
// another kind, or none) would be cut short on its way to the server and might name some window.
bool IsXWindowId(HWND handle) {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    return value != 0 && value <= 0x1FFFFFFF;
}

HWND ToHandle(Window window) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

bool GetX11ClientRect(HWND window, RECT& rect);

class X11ChildWindow : public NativeWindow {
public:
    X11ChildWindow(Display* display, Window window, const WndClassAttributes& windowClass)
        : m_display(display), m_window(window), m_class(windowClass) {}

    ~X11ChildWindow() override {
        if (!m_gone) {
            XDestroyWindow(m_display, m_window);
            XFlush(m_display);
        }
    }

    LRESULT DefaultProc(HWND self, UINT message, WPARAM wParam, LPARAM /*lParam*/) override {
        switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            if (BeginPaint(self, &paint)) {
                EndPaint(self, &paint);
            }
            return 0;
        }
        case WM_ERASEBKGND: {
            const CRect client = ClientRect();
            return FillRect(reinterpret_cast<HDC>(wParam), &client, m_class.background);
        }
        default:
            return 0;
        }
    }

    CRect ClientRect() const override {
        RECT client{};
        GetX11ClientRect(ToHandle(m_window), client);
        return CRect(client.left, client.top, client.right, client.bottom);
    }

    void Invalidate(const RECT* /*rect*/, bool erase) override {
        m_invalid = true;
        m_erase = m_erase || erase;
    }

    bool Invalid() const { return m_invalid; }

    // Validates the window; true when its background is still to be erased.
    bool Validate() {
        m_invalid = false;
        return std::exchange(m_erase, false);
    }

    // The server destroyed the window with its parent: nothing is left to destroy.
    void MarkGone() { m_gone = true; }

    Display* XDisplay() const { return m_display; }

private:
    Display* m_display;
    Window m_window;
    WndClassAttributes m_class;
    bool m_invalid = false;
    bool m_erase = false;
    bool m_gone = false;
};

X11ChildWindow* FindChild(HWND handle) {
    return dynamic_cast<X11ChildWindow*>(NativeWindowOf(handle));
}

// WM_PAINT is sent once nothing else waits, as the platform does, so that a burst of exposures
// and resizes is painted once.
void PaintIfInvalid(HWND handle) {
    if (X11ChildWindow* child = FindChild(handle); child && child->Invalid()) {
        SendMessageA(handle, WM_PAINT, 0, 0);
        if (child = FindChild(handle); child) {
            child->Validate(); // a handler that does not paint is not asked again
        }
    }
}

void PaintInvalidWindows(HWND window) {
    PaintIfInvalid(window);
    for (HWND child : ChildWindows(window)) {
        PaintInvalidWindows(child);
    }
}

HWND CreateX11ChildWindow(const CREATESTRUCT& cs, const WndClassAttributes& windowClass) {
    Display* display = IsXWindowId(cs.hwndParent) ? X11Display() : nullptr;
    if (!display) {
        return nullptr;
    }
    XSetWindowAttributes attributes{};
    // The class brush erases the background (WM_ERASEBKGND), not the server.
    attributes.background_pixmap = None;
    // Redrawn whole on a change of size: the server then exposes the whole window.
    attributes.bit_gravity =
        (windowClass.style & (CS_HREDRAW | CS_VREDRAW)) ? ForgetGravity : NorthWestGravity;
    attributes.event_mask = ExposureMask | StructureNotifyMask;
    // No cursor attribute: the pointer keeps the parent's shape, as for a class without one.

    X11ErrorTrap trap(display);
    // X has no windows of no size; such a window stays a pixel wide or high.
    const Window window = XCreateWindow(
        display, ToXWindow(cs.hwndParent), cs.x, cs.y, static_cast<unsigned>(std::max(cs.cx, 1)),
        static_cast<unsigned>(std::max(cs.cy, 1)), 0, CopyFromParent, InputOutput, CopyFromParent,
        CWBackPixmap | CWBitGravity | CWEventMask, &attributes);
    if (trap.Failed()) {
        return nullptr;
    }
    const HWND handle = ToHandle(window);
    AddWindowWithHandle(handle, std::make_unique<X11ChildWindow>(display, window, windowClass),
                        cs.hwndParent, static_cast<int>(reinterpret_cast<std::uintptr_t>(cs.hMenu)));
    if (cs.style & WS_VISIBLE) {
        XMapWindow(display, window);
        XFlush(display);
    }
    return handle;
}

bool GetX11ClientRect(HWND window, RECT& rect) {
    Display* display = IsXWindowId(window) ? X11Display() : nullptr;
    if (!display) {
        return false;
    }
    // One round trip, asked at each paint: a window that is gone fails in the reply itself, and
    // the error is recorded, never fatal.
    Window root = None;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (!XGetGeometry(display, ToXWindow(window), &root, &x, &y, &width, &height, &border,
                      &depth)) {
        return false;
    }
    rect = RECT{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    return true;
}

}  // namespace

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    X11ChildWindow* child = FindChild(window);
    if (!child) {
        return nullptr;
    }
    const HDC dc = OpenX11DC(child->XDisplay(), ToXWindow(window));
    if (!dc) {
        return nullptr;
    }
    *paint = PAINTSTRUCT{dc, FALSE, child->ClientRect()};
    if (child->Validate()) {
        const LRESULT erased = SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        paint->fErase = erased ? FALSE : TRUE;
    }
    return dc;
}

BOOL EndPaint(HWND /*window*/, const PAINTSTRUCT* paint) {
    CloseX11DC(paint->hdc);
    XFlush(X11Display());
    return TRUE;
}

namespace {
void RunX11EventLoop(HWND window) {
    Display* display = X11Display();
    while (display && FindChild(window)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose) {
            if (X11ChildWindow* child = FindChild(ToHandle(event.xexpose.window))) {
                child->Invalidate(nullptr, true);
            }
        } else if (event.type == DestroyNotify) {
            const HWND gone = ToHandle(event.xdestroywindow.window);
            if (X11ChildWindow* child = FindChild(gone)) {
                // Its last messages, then the window object and the table forget it.
                child->MarkGone();
                DestroyWindow(gone);
            }
        }
        if (!XPending(display)) {
            PaintInvalidWindows(window);
        }
    }
}
}  // namespace

const ChildWindowSide& X11ChildWindowSide() {
    static const ChildWindowSide side{
        .createChildWindow = CreateX11ChildWindow,
        .clientRect = GetX11ClientRect,
        .runEventLoop = RunX11EventLoop,
        .beginPaint = BeginPaint,
        .endPaint = EndPaint,
        .drawText = DrawTextA,
    };
    return side;
}
