// How often the monitors refresh, from RandR's modes, for a show that must pace its own frames.
#pragma once

struct _XDisplay;

// The highest refresh rate, in Hz, of the monitors lit on the screen of the current GLX
// context's display; 0 when none tells one (no RandR, or a server whose modes have no timings,
// such as Xvfb's). As the modes tell it: a rate that no monitor runs at is the pacer's to judge.
double MonitorRefreshRate();
// The same on this display (null: 0).
double MonitorRefreshRate(_XDisplay* display);
