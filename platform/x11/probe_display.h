// The connection on which the program asks the display its questions before a mode starts
// (is there a display, where is the pointer). It has Xlib's own error handling: nothing is
// drawn on it.
#pragma once

#include <X11/Xlib.h>

// Null when there is no display.
Display* ProbeDisplay();
