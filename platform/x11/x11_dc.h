// Device contexts that draw into X windows, with Xft (loaded with the first context).
#pragma once

#include <X11/Xlib.h>

#include "platform/paint_dc.h"

// A context for drawing into the window; null when it cannot be made (the window is gone).
HDC OpenX11DC(Display* display, Window window);
void CloseX11DC(HDC dc);
