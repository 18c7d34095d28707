// Window styles, class styles, the creation parameters and the window messages that the
// framework's windows use.
#pragma once

#include "platform/windows_types.h"

constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;

constexpr UINT CS_VREDRAW = 0x1;
constexpr UINT CS_HREDRAW = 0x2;
constexpr UINT CS_DBLCLKS = 0x8;

constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_NCDESTROY = 0x0082;

struct HMENU__;
using HMENU = HMENU__*;

// What a window is created with; PreCreateWindow may change it before the window exists.
struct CREATESTRUCT {
    void* lpCreateParams;
    HMENU hMenu; // a child window's id
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

// A window procedure: how a window's messages reach the code behind it.
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
