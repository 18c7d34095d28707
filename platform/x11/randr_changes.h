// RandR's word that the screen's modes, CRTCs or outputs changed, for the loops that lay their
// scenes out over the monitors. (Where only RandR's monitors change, the root window's
// configuration is the one word: its watchers select that themselves.)
#pragma once

#include <X11/Xlib.h>

// Selects those events on the root window for this connection. The RandR event base, to hand
// to IsRandrChange; -1 without RandR.
int SelectRandrChanges(Display* display);

// True for one of those events; the connection's idea of the screen is brought up to date.
bool IsRandrChange(XEvent& event, int randrEventBase);
