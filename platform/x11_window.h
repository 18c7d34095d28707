// Windows that the program creates as X child windows inside the X windows of other programs
// (a host's preview area). A handle's value is the X window id.
#pragma once

#include "platform/window_messages.h"
#include "platform/wnd_class.h"

// Creates the window that cs describes as a child of cs.hwndParent, with the class's attributes;
// its messages go to procedure. Null when there is no display or the parent names no X window.
HWND CreateX11ChildWindow(const CREATESTRUCT& cs, const WndClassAttributes& windowClass,
                          WNDPROC procedure);

// The client rectangle of any X window, in its own coordinates (left and top 0). FALSE when
// there is no display or the handle names no X window.
BOOL GetX11ClientRect(HWND window, RECT* rect);

// The default processing of a message to a window made by CreateX11ChildWindow.
LRESULT DefX11WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Handles X events, sending each window its messages, until that window has been destroyed.
// Returns at once when it is no window made by CreateX11ChildWindow.
void RunX11EventLoop(HWND window);
