// How a window that spans several monitors meets them: which monitors its four edges are taken
// from, and the viewport that gives each monitor a whole scene of its own.
#pragma once

#include <vector>

#include "platform/viewport.h"
#include "platform/windows_types.h"

struct MonitorSpan {
    int top;     // the monitor with the highest top edge
    int bottom;  // the one with the lowest bottom edge
    int left;    // the one with the leftmost left edge
    int right;   // the one with the rightmost right edge
};

// monitors: at least one. Of monitors that share an edge, the first listed is taken.
MonitorSpan SpanningMonitors(const std::vector<RECT>& monitors);

// One viewport per monitor that the window of width × height shows on, in the monitors' order.
// monitors: in the window's coordinates (origin top left, right and bottom exclusive); each is
// cut to the window. A monitor that lies within another one (a mirror, or a smaller clone)
// shows part of that one's scene and gets none of its own; of identical ones the first listed
// is kept. With fewer than two monitors left, the one viewport is the whole window.
std::vector<Viewport> MonitorViewports(const std::vector<RECT>& monitors, int width, int height);
