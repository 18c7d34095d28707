// Modal message boxes with an OK button. With no display the text goes to standard error.
#pragma once

#include "platform/windows_types.h"

// caption null: the system's default caption. The owner, when given, stays disabled while the
// box is open. Returns IDOK once the user has closed the box.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
