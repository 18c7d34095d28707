// The display system the show is asked to draw on, as VELMORA_BACKEND names it.
#pragma once

// True when value (null: not set) asks for the X11 show: "x11" in any case, with spaces or
// line ends around it, as a hand-written variable or a configuration file may have it.
bool BackendAsksForX11(const char* value);
