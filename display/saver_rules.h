// The two decisions of the show that need no display: which loader a path goes to, and which
// pointer motion ends the show.
#pragma once

#include "platform/windows_types.h"

enum class PictureLoader { None, Bmp, Jpeg };

// Only the one character after the path's last '.' counts, even when that '.' lies in a folder
// name: J or j for JPEG, B or b for BMP, anything else (or nothing) for neither.
PictureLoader LoaderForPath(const char* path);

// True once the pointer, reported at (x, y), is more than 5 pixels from start, counting the
// horizontal and vertical distances together. Always measured from start, never from the
// previous report.
bool MotionEndsShow(POINT start, int x, int y);
