// Whether the program can reach an X display at all, asked before a mode that draws starts, so
// that a missing display is reported in one place instead of by whichever library finds it.
#pragma once

// True when the display that $DISPLAY names accepts a connection.
bool DisplayCanBeOpened();

// True when that display offers OpenGL (the GLX extension), which the full-screen show needs
// before its window is made. False also when there is no display.
bool DisplayOffersOpenGl();
