// A host's window painted with the X11 DC's text drawing instead of with GL: for what the show
// has to say when it cannot be shown there. The window stays the host's: only its exposures,
// its size and its end are watched.
#pragma once

#include <functional>

#include "platform/paint_dc.h"
#include "platform/windows_types.h"

class TerminationSignal;

// Paints the whole client area, left and top 0.
using HostWindowPainter = std::function<void(HDC dc, const RECT& client)>;

// Paints window (null: the root window) at once and again after each exposure and change of
// size, until the window is gone or a termination signal has arrived; at once when there is no
// display or no such window.
void PaintHostWindowUntilEnd(HWND window, TerminationSignal& termination,
                             const HostWindowPainter& paint);
