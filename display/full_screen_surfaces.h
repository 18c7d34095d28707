// The full-screen show's frames and input, once its window exists, as the drawing loop's one
// surface: the keyboard and the pointer taken from every other program, one frame per refresh of
// the monitors, a scene per monitor as they come and go, and the window taken back when another
// client unmaps it. freeglut keeps its window, its callbacks and its swap; the loop drives it
// (glutMainLoopEvent), and the callbacks only record what they are told.
#pragma once

#include "display/show_loop.h"
#include "platform/windows_types.h"

// With the show's GLUT window current and its scene set up. startPointerPos: the pointer's
// screen position just before the show started, which the motion rule measures from. Returns
// Input when input ended the show, Gone when the window was lost (another client destroyed it,
// or it could not be had back). A lost connection to the display ends the process from inside
// Xlib, with the status of a lost show (see EndAsDisconnected).
ShowLoopEnd RunFullScreenShow(POINT startPointerPos);
