// What a window is created with. PreCreateWindow may change it before the window exists.
#pragma once

#include "platform/windows_types.h"

struct HMENU__;
using HMENU = HMENU__*;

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
