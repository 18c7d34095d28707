// Cursors: the system's shared shapes, looked up by id.
#pragma once

#include "platform/windows_types.h"

struct HCURSOR__;
using HCURSOR = HCURSOR__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

// The ids of the system's cursors, passed where a name is expected.
inline LPCSTR MAKEINTRESOURCEA(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline LPCSTR const IDC_ARROW = MAKEINTRESOURCEA(32512);
inline LPCSTR const IDC_HAND = MAKEINTRESOURCEA(32649);

// With no module, one of the system's cursors: IDC_HAND is the theme's pointing hand, or the
// arrow where the theme has none. Shared cursors are never freed. Null for any other id.
HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name);
// Shows the cursor over the window whose WM_SETCURSOR is being handled; returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
