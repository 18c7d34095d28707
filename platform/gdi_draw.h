// The drawing calls on a device context, and painting's bracket.
#pragma once

#include "platform/gdi_types.h"

// Begins painting the window's invalid part: validates it, erases the background first when it
// needs erasing (WM_ERASEBKGND), and gives the context to draw with. Null when the window is gone.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// Both return the previous colour.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);

// Draws text in the context's default font, on an opaque background of the background colour,
// clipped to rect. Formats: DT_SINGLELINE with DT_CENTER and DT_VCENTER placement (one line;
// otherwise at the left or top). count -1: up to the terminating zero. Returns the text's height.
int DrawTextA(HDC dc, LPCSTR text, int count, RECT* rect, UINT format);

int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
