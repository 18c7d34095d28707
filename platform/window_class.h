// Window classes: the style, cursor, background brush and icon that windows are created with.
#pragma once

#include "platform/cursor.h"
#include "platform/gdi.h"
#include "platform/icon.h"

constexpr UINT CS_VREDRAW = 0x1; // redrawn whole when the height changes
constexpr UINT CS_HREDRAW = 0x2; // redrawn whole when the width changes
constexpr UINT CS_DBLCLKS = 0x8;

struct WndClassAttributes {
    UINT style;
    HCURSOR cursor;    // null: the pointer keeps the shape that the parent gives it
    HBRUSH background; // null: the background is not erased
    HICON icon;
};

// The name of a class with these attributes, registered on the first request for them.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                           HICON icon = nullptr);

// The attributes of a registered class; null for a name that was never returned above.
const WndClassAttributes* FindWndClass(LPCSTR name);
