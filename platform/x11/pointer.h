// The pointer position on the screen.
#pragma once

#include "platform/windows_types.h"

// Fills *pos with the pointer's position in screen pixels. FALSE when there is no display.
BOOL GetCursorPos(POINT* pos);
