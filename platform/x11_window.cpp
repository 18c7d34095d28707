#include "platform/x11_window.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/gdi_draw.h"
#include "platform/x11_dc.h"
#include "platform/x11_display.h"

namespace {
struct ChildWindow {
    WNDPROC procedure;
    WndClassAttributes windowClass;
    bool invalid = false; // waits for WM_PAINT
    bool erase = false;   // its background is to be erased when painting begins
};

// The windows this program made, until their DestroyNotify.
std::map<Window, ChildWindow>& ChildWindows() {
    static std::map<Window, ChildWindow> windows;
    return windows;
}

Window ToXWindow(HWND handle) {
    return static_cast<Window>(reinterpret_cast<std::uintptr_t>(handle));
}

HWND ToHandle(Window window) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

ChildWindow* FindChild(HWND handle) {
    const auto entry = ChildWindows().find(ToXWindow(handle));
    return entry == ChildWindows().end() ? nullptr : &entry->second;
}

void OnExpose(Window window) {
    if (const auto entry = ChildWindows().find(window); entry != ChildWindows().end()) {
        entry->second.invalid = true;
        entry->second.erase = true;
    }
}

// The window went with its parent: its last messages, then it is forgotten.
void OnDestroyed(Window window) {
    const auto entry = ChildWindows().find(window);
    if (entry == ChildWindows().end()) {
        return;
    }
    const WNDPROC procedure = entry->second.procedure;
    procedure(ToHandle(window), WM_DESTROY, 0, 0);
    procedure(ToHandle(window), WM_NCDESTROY, 0, 0);
    ChildWindows().erase(window);
}

// Like the platform's, WM_PAINT is sent once nothing else waits, so that a burst of exposures
// and resizes is painted once.
void PaintInvalidWindows() {
    std::vector<Window> invalid;
    for (const auto& [window, child] : ChildWindows()) {
        if (child.invalid) {
            invalid.push_back(window);
        }
    }
    for (const Window window : invalid) {
        if (ChildWindow* child = FindChild(ToHandle(window)); child && child->invalid) {
            child->invalid = false; // a handler that does not paint is not asked again
            child->procedure(ToHandle(window), WM_PAINT, 0, 0);
        }
    }
}
}  // namespace

HWND CreateX11ChildWindow(const CREATESTRUCT& cs, const WndClassAttributes& windowClass,
                          WNDPROC procedure) {
    Display* display = X11Display();
    if (!display || !cs.hwndParent) {
        return nullptr;
    }
    XSetWindowAttributes attributes{};
    // The class brush erases the background (WM_ERASEBKGND), not the server.
    attributes.background_pixmap = None;
    // Redrawn whole on a change of size: the server then exposes the whole window.
    attributes.bit_gravity =
        (windowClass.style & (CS_HREDRAW | CS_VREDRAW)) ? ForgetGravity : NorthWestGravity;
    attributes.event_mask = ExposureMask | StructureNotifyMask;
    // No cursor attribute: the pointer keeps the parent's shape, as a class without a cursor.

    X11ErrorTrap trap(display);
    // X has no windows of no size; such a window stays a pixel wide or high.
    const Window window = XCreateWindow(
        display, ToXWindow(cs.hwndParent), cs.x, cs.y, static_cast<unsigned>(std::max(cs.cx, 1)),
        static_cast<unsigned>(std::max(cs.cy, 1)), 0, CopyFromParent, InputOutput, CopyFromParent,
        CWBackPixmap | CWBitGravity | CWEventMask, &attributes);
    if (trap.Failed()) {
        return nullptr;
    }
    ChildWindows().insert_or_assign(window, ChildWindow{procedure, windowClass});
    if (cs.style & WS_VISIBLE) {
        XMapWindow(display, window);
    }
    XFlush(display);
    return ToHandle(window);
}

BOOL GetX11ClientRect(HWND window, RECT* rect) {
    Display* display = X11Display();
    if (!display || !window) {
        return FALSE;
    }
    X11ErrorTrap trap(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, ToXWindow(window), &attributes) || trap.Failed()) {
        return FALSE;
    }
    *rect = RECT{0, 0, attributes.width, attributes.height};
    return TRUE;
}

LRESULT DefX11WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        if (BeginPaint(window, &paint)) {
            EndPaint(window, &paint);
        }
        return 0;
    }
    case WM_ERASEBKGND: {
        const ChildWindow* child = FindChild(window);
        RECT client;
        if (!child || !child->windowClass.background || !GetX11ClientRect(window, &client)) {
            return 0;
        }
        FillRect(reinterpret_cast<HDC>(wParam), &client, child->windowClass.background);
        return 1;
    }
    default:
        return 0;
    }
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    ChildWindow* child = FindChild(window);
    RECT client;
    if (!child || !GetX11ClientRect(window, &client)) {
        return nullptr;
    }
    const HDC dc = OpenX11DC(X11Display(), ToXWindow(window));
    if (!dc) {
        return nullptr;
    }
    child->invalid = false;
    const bool erase = std::exchange(child->erase, false);
    *paint = PAINTSTRUCT{dc, FALSE, client};
    if (erase) {
        const LRESULT erased =
            child->procedure(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        paint->fErase = erased ? FALSE : TRUE;
    }
    return dc;
}

BOOL EndPaint(HWND /*window*/, const PAINTSTRUCT* paint) {
    CloseX11DC(paint->hdc);
    XFlush(X11Display());
    return TRUE;
}

void RunX11EventLoop(HWND window) {
    Display* display = X11Display();
    const Window main = ToXWindow(window);
    while (display && ChildWindows().contains(main)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose) {
            OnExpose(event.xexpose.window);
        } else if (event.type == DestroyNotify) {
            OnDestroyed(event.xdestroywindow.window);
        }
        if (!XPending(display)) {
            PaintInvalidWindows();
        }
    }
}
