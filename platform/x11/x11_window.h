// Windows that the program creates as X child windows inside the X windows of other programs
// (a host's preview area). Their handles are their X window ids.
#pragma once

#include "platform/create_struct.h"
#include "platform/geometry.h"
#include "platform/window_class.h"

// Creates the window that cs describes as an X child of cs.hwndParent, with the class's
// attributes, and enters it in the window table. Null when there is no display or the parent
// names no X window.
HWND CreateX11ChildWindow(const CREATESTRUCT& cs, const WndClassAttributes& windowClass);

// The client rectangle of any X window, in its own coordinates (left and top 0). False when
// there is no display or the handle names no X window.
bool GetX11ClientRect(HWND window, RECT& rect);

// Handles X events, sending the windows made above their messages, until window is gone.
void RunX11EventLoop(HWND window);
