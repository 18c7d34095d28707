// Colours, the drawing objects and the paint structure of the framework's drawing calls.
#pragma once

#include "platform/windows_types.h"

// 0x00BBGGRR.
using COLORREF = DWORD;

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) |
           (static_cast<COLORREF>(blue) << 16);
}
constexpr BYTE GetRValue(COLORREF color) { return static_cast<BYTE>(color); }
constexpr BYTE GetGValue(COLORREF color) { return static_cast<BYTE>(color >> 8); }
constexpr BYTE GetBValue(COLORREF color) { return static_cast<BYTE>(color >> 16); }

using HGDIOBJ = void*;

// A solid brush: the colour it fills with.
struct HBRUSH__ {
    COLORREF color;
};
using HBRUSH = HBRUSH__*;

struct HCURSOR__;
using HCURSOR = HCURSOR__*;
struct HICON__;
using HICON = HICON__*;

// A device context; what stands behind it belongs to the window system that draws.
struct HDC__;
using HDC = HDC__*;

constexpr int BLACK_BRUSH = 4;

// A stock object: never deleted, valid for the life of the process. Null for an unknown index.
HGDIOBJ GetStockObject(int index);

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

// DrawText formats.
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_SINGLELINE = 0x20;
