/*
 * Two independent calculations over monitor rectangles. One finds, as indexes into the list, the
 * monitors whose edges reach farthest out; the other cuts each rectangle to the window, drops the
 * empty and covered ones and turns the rest into GL viewports. Nothing is kept between calls.
 */
#include "display/monitor_span.h"

#include <algorithm>

namespace {

// A monitor wholly outside the window comes out with a zero or negative width or height, which
// IsEmpty catches: 1920 to 3840 in a window 1920 wide becomes 1920 to 1920.
RECT CutToWindow(const RECT& monitor, int width, int height) {
    return {std::max(monitor.left, LONG{0}), std::max(monitor.top, LONG{0}),
            std::min(monitor.right, LONG{width}), std::min(monitor.bottom, LONG{height})};
}

bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

bool Contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// True when the monitor at index is drawn as part of another one's scene.
bool CoveredByAnother(const std::vector<RECT>& monitors, size_t index) {
    for (size_t other = 0; other < monitors.size(); ++other) {
        if (other == index || IsEmpty(monitors[other]) ||
            !Contains(monitors[other], monitors[index])) {
            continue;
        }
        // Of identical rectangles at 0 and 2, only the one at 2 finds an earlier twin and is
        // dropped; without the order test both would vanish.
        if (!SameRect(monitors[other], monitors[index]) || other < index) {
            return true;
        }
    }
    return false;
}

}  // namespace

MonitorSpan SpanningMonitors(const std::vector<RECT>& monitors) {
    MonitorSpan span{0, 0, 0, 0};
    for (int i = 1; i < static_cast<int>(monitors.size()); ++i) {
        const RECT& m = monitors[i];
        if (m.top < monitors[span.top].top) {
            span.top = i;
        }
        if (m.bottom > monitors[span.bottom].bottom) {
            span.bottom = i;
        }
        if (m.left < monitors[span.left].left) {
            span.left = i;
        }
        if (m.right > monitors[span.right].right) {
            span.right = i;
        }
    }
    return span;
}

std::vector<Viewport> MonitorViewports(const std::vector<RECT>& monitors, int width, int height) {
    std::vector<RECT> cut;
    cut.reserve(monitors.size());
    for (const RECT& monitor : monitors) {
        cut.push_back(CutToWindow(monitor, width, height));
    }
    std::vector<Viewport> viewports;
    // Covering is judged after the cut, so monitors that differ only outside the window count as
    // identical. In a window 1080 high, a monitor ending at row 900 gets y = 180.
    for (size_t i = 0; i < cut.size(); ++i) {
        const RECT& r = cut[i];
        if (IsEmpty(r) || CoveredByAnother(cut, i)) {
            continue;
        }
        // GL counts rows from the window's bottom edge.
        viewports.push_back({r.left, height - r.bottom, r.right - r.left, r.bottom - r.top});
    }
    if (viewports.size() < 2) {
        return {{0, 0, width, height}};
    }
    return viewports;
}
