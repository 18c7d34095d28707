// The full-screen show on a Wayland compositor: the same picture, texture and animation as the
// X11 show, a whole scene on every output in the same pose, until a key, a button or a pointer
// move of 6 pixels.
#pragma once

#include "display/show_run_end.h"

// NoDisplay when the compositor offers no shell or no OpenGL to draw the show with; Lost also
// when it does not answer.
ShowRunEnd RunSaverOnWayland(const char* path);
