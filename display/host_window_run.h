// The show inside a window that a screen-saver host hands over (or the root window): the same
// picture, texture and animation as the full-screen show, drawn with GLX on the window's own
// visual. The host ends it with SIGTERM (or SIGINT); input goes to the host and ends nothing.
// Nobody can answer a box there: the show's messages, reported on standard error, are drawn
// in the window instead, until the host ends the program; so is the want of a picture.
#pragma once

#include "platform/posix/translation.h"
#include "platform/windows_types.h"

// What the show says of a window it cannot draw into.
inline constexpr const char* kWindowUnusable = N_("指定されたウィンドウに描画できません");

// path: the picture; empty when none is chosen, which the window then says, with how to choose
// one. window null: the root window. Returns once a signal or the window's end has stopped the
// show or its messages; at once when the window is gone or names no window. A picture that
// cannot be shown has its messages drawn, and then the path it was given.
void RunSaverInWindow(const char* path, HWND window);
