// Which monitors a window that spans every monitor takes its four edges from.
#pragma once

#include <vector>

#include "platform/windows_types.h"

struct MonitorSpan {
    int top;     // the monitor with the highest top edge
    int bottom;  // the one with the lowest bottom edge
    int left;    // the one with the leftmost left edge
    int right;   // the one with the rightmost right edge
};

// monitors: at least one. Of monitors that share an edge, the first listed is taken.
MonitorSpan SpanningMonitors(const std::vector<RECT>& monitors);
