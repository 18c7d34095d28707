// The full-screen show's frames and input, once its window exists: the keyboard and the pointer
// taken from every other program, one frame per refresh of the monitors, a scene per monitor as
// they come and go, the window taken back when another client unmaps it, and the end at the
// first key, button press or release, or pointer move of more than 5 pixels.
#pragma once

// With the show's GLUT window current and its scene set up. Never returns: input ends the
// process with status 1; the display's connection or the window lost (the server ended,
// another client destroyed the window or killed the show's connection) with status 2.
[[noreturn]] void RunFullScreenLoop();
