// The program's windows inside the windows of other programs (a host's preview area), which
// the framework's window table does not hold of itself: a display's side makes them, paints
// them and runs their events (platform/x11/ on an X display). The program hands it to the
// framework before it starts; until then no such window can be made, and another program's
// window has an empty client area.
#pragma once

#include "platform/create_struct.h"
#include "platform/paint_dc.h"
#include "platform/window_class.h"

struct ChildWindowSide {
    // Creates the window that cs describes as a child of another program's window
    // cs.hwndParent, with the class's attributes, and enters it in the window table. Null when
    // there is no display or the parent names no window.
    HWND (*createChildWindow)(const CREATESTRUCT& cs, const WndClassAttributes& windowClass);
    // The client rectangle of another program's window, in its own coordinates (left and top
    // 0). False when there is no display or the handle names no window.
    bool (*clientRect)(HWND window, RECT& rect);
    // Handles the display's events, sending the windows made above their messages, until
    // window is gone.
    void (*runEventLoop)(HWND window);
    // BeginPaint, EndPaint and DrawTextA (platform/paint_dc.h) for those windows.
    HDC (*beginPaint)(HWND window, PAINTSTRUCT* paint);
    BOOL (*endPaint)(HWND window, const PAINTSTRUCT* paint);
    int (*drawText)(HDC dc, LPCSTR text, int count, RECT* rect, UINT format, COLORREF textColor,
                    COLORREF backgroundColor);
};

// From here on the framework makes and paints such windows through side, which must live
// until the process ends.
void UseChildWindowSide(const ChildWindowSide& side);

// The side given, or null.
const ChildWindowSide* TheChildWindowSide();
