// The decision of the show that needs no display: which pointer motion ends the show.
#pragma once

#include "platform/windows_types.h"

// True once the pointer, reported at (x, y), is more than 5 pixels from start, counting the
// horizontal and vertical distances together. Always measured from start, never from the
// previous report.
bool MotionEndsShow(POINT start, int x, int y);
