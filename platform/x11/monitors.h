// The monitors of the screen: where they lie in the window, the ways the show's window can be
// made to cover them all, and how often they refresh, from RandR's modes, for a show that must
// pace its own frames. Each call without a display works on the display and the window of the
// GLX context that is current: the show's full-screen window.
#pragma once

#include <vector>

#include "platform/windows_types.h"

struct _XDisplay;


// The monitors in the window manager's numbering (Xinerama's, which follows RandR's monitors);
// one rectangle per monitor, right and bottom exclusive. Empty when none are listed.
std::vector<RECT> MonitorRects();

// MonitorRects in the window's coordinates: moved by the window's position on the screen.
std::vector<RECT> MonitorRectsInWindow();
// The same for this window of this display (null: none, and no monitors).
std::vector<RECT> MonitorRectsInWindow(_XDisplay* display, unsigned long window);

// True when the window manager says that it lays a full-screen window over chosen monitors.
bool WindowManagerSpansMonitors();

// Asks the window manager to put the window in the full-screen state, whatever GLUT believes of
// it: a window that another client unmapped comes back as a new window, out of that state.
void RequestFullScreenState();

// Asks the window manager to lay the full-screen window over the monitors between these four,
// each a number from MonitorRects: the one whose top edge the window's top takes, and so on.
void RequestFullScreenMonitors(int top, int bottom, int left, int right);

// Without that request: the window without frame, kept above others, over the whole screen
// from its origin; never in the full-screen state, which would hold it to one monitor.
void CoverWholeScreen();


// The highest refresh rate, in Hz, of the monitors lit on the screen of the current GLX
// context's display; 0 when none tells one (no RandR, or a server whose modes have no timings,
// such as Xvfb's). As the modes tell it: a rate that no monitor runs at is the pacer's to judge.
double MonitorRefreshRate();
// The same on this display (null: 0).
double MonitorRefreshRate(_XDisplay* display);
