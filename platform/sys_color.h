// The system's colours.
#pragma once

#include "platform/gdi.h"

constexpr int COLOR_BTNFACE = 15;

// COLOR_BTNFACE: the dialogs' background colour. Other indexes give black.
COLORREF GetSysColor(int index);
