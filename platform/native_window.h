// What stands behind a window handle: the platform's own window (a GTK widget, an X window) and
// its own handling of messages, which a window object's Default() passes messages on to.
// The table of live windows here knows each window's parent, control id and window object.
#pragma once

#include <memory>
#include <vector>

#include "platform/geometry.h"
#include "platform/windows_types.h"

class CWnd;

class NativeWindow {
public:
    NativeWindow() = default;
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;
    // Destroys the platform's window.
    virtual ~NativeWindow() = default;

    // The window's own processing of a message: what happens when no window object takes it.
    virtual LRESULT DefaultProc(HWND self, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Client area in the window's own coordinates.
    virtual CRect ClientRect() const = 0;
    // Asks for a repaint of rect (null: the whole client area).
    virtual void Invalidate(const RECT* rect, bool erase) = 0;
};

// Enters a window of this program and gives it a new handle, never reused and never an X id.
HWND AddWindow(std::unique_ptr<NativeWindow> native, HWND parent, int id);
// Enters a window under a handle that the platform gave it (an X window id).
void AddWindowWithHandle(HWND handle, std::unique_ptr<NativeWindow> native, HWND parent, int id);

NativeWindow* NativeWindowOf(HWND handle);
// The window object attached to the handle, or null.
CWnd* PermanentWindowOf(HWND handle);
void SetPermanentWindow(HWND handle, CWnd* window);

HWND GetParent(HWND handle);
// The child of parent with that control id, or null.
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND handle);
// parent's children in the order they were entered (for dialogs: template order).
std::vector<HWND> ChildWindows(HWND parent);

BOOL IsWindow(HWND handle);
// Sends WM_DESTROY, destroys the children, sends WM_NCDESTROY, then destroys the platform's
// window and forgets the handle.
BOOL DestroyWindow(HWND handle);

// Delivers the message to the window object attached to the handle, else to the window's own
// processing. 0 for a handle that names no window.
LRESULT SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
