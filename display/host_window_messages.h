// The messages of a show that cannot be shown in a host's window, drawn in that window: white
// on black, one line each, the lines together centred, as the preview draws its name.
#pragma once

#include <string>
#include <vector>

#include "platform/paint_dc.h"
#include "platform/windows_types.h"

class TerminationSignal;

// Paints the lines into the client rectangle.
void PaintMessageLines(HDC dc, const RECT& client, const std::vector<std::string>& lines);

// Draws the messages reported so far in the window (null: the root window), kept up to date
// with its exposures and size, until the window is gone or a termination signal arrives.
void ShowMessagesUntilEnd(HWND window, TerminationSignal& termination);
