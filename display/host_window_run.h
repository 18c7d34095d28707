// The show inside a window that a screen-saver host hands over (or the root window): the same
// picture, texture and animation as the full-screen show, drawn with GLX on the window's own
// visual. The host ends it with SIGTERM (or SIGINT); input goes to the host and ends nothing.
#pragma once

#include "platform/windows_types.h"

// window null: the root window. Returns 1 after a refused or failed picture or an unusable
// window (its message shown), 0 once a signal or the window's end has stopped the show.
int RunSaverInWindow(const char* path, HWND window);
