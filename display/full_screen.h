// The show's window over every monitor of the screen. With one monitor the window goes full
// screen the usual way. With several, a window manager that can lay a full-screen window over
// chosen monitors is asked to lay it over all of them; any other gets a frameless window above
// the others over the whole screen. Each monitor then gets a whole scene of its own.
#pragma once

#include <vector>

#include "platform/viewport.h"

// Call once, with the show's GLUT window current.
void GoFullScreen();

// After the monitors have changed: the window laid over all of them again (a window manager
// may have held it to one of the monitors it now has). The viewports are the caller's.
void CoverMonitorsAgain();

// After the window was unmapped by another client and mapped again: the window manager took it
// back as a new window, so it is laid over every monitor anew.
void CoverMonitorsOnceMappedAgain();

// The viewports of the show's window at width × height: one on each monitor that the window
// covers, or one over the whole window when it covers at most one.
std::vector<Viewport> ViewportsOverMonitors(int width, int height);
