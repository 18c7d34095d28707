/*
 * Checks two functions over lists of monitor rectangles: SpanningMonitors, which answers with the
 * index of the monitor reaching farthest on each side, and MonitorViewports, which turns the
 * monitors into viewports for a window of a given size. Both tests are tables. The rectangles are
 * left, top, right, bottom with y growing downwards, while viewports are x, y, width, height with
 * y growing upwards, so the expected rows also pin the flip. The stream operator makes a failed
 * comparison print its viewports as numbers.
 */
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "display/monitor_span.h"

// Found by the test framework next to Viewport itself.
std::ostream& operator<<(std::ostream& out, const Viewport& v) {
    return out << "{" << v.x << ", " << v.y << ", " << v.width << ", " << v.height << "}";
}

namespace {

// The expected spans list the indices for top, bottom, left and right. A tie goes to the monitor
// listed first: in the L of three, monitors 0 and 1 share the top edge 0 and the answer is 0,
// while monitor 2 alone reaches down to 1600.
TEST(MonitorSpan, TakesEachEdgeFromTheMonitorThatReachesFarthest) {
    const struct {
        const char* name;
        std::vector<RECT> monitors;
        MonitorSpan span;
    } cases[] = {
        {"one monitor", {{0, 0, 1280, 1024}}, {0, 0, 0, 0}},
        {"side by side, right one listed first",
         {{1280, 0, 2560, 1024}, {0, 0, 1280, 1024}}, {0, 0, 1, 0}},
        {"stacked", {{0, 0, 1920, 1080}, {0, 1080, 1920, 2160}}, {0, 1, 0, 0}},
        {"uneven heights", {{0, 200, 1280, 1224}, {1280, 0, 3200, 1080}}, {1, 0, 0, 1}},
        {"an L of three", {{0, 0, 1000, 800}, {1000, 0, 2000, 800}, {0, 800, 1000, 1600}},
         {0, 2, 0, 1}},
        {"a mirrored pair: the first listed", {{0, 0, 800, 600}, {0, 0, 800, 600}},
         {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const MonitorSpan span = SpanningMonitors(c.monitors);
        EXPECT_EQ(span.top, c.span.top) << c.name;
        EXPECT_EQ(span.bottom, c.span.bottom) << c.name;
        EXPECT_EQ(span.left, c.span.left) << c.name;
        EXPECT_EQ(span.right, c.span.right) << c.name;
    }
}

// A viewport's y is the window height less the monitor's bottom edge: in a window 1200 high, a
// monitor ending at 1024 starts at 1200 - 1024 = 176. Rectangles are cut to the window first, so
// -100 to 700 becomes 0 to 700. When a single monitor is left, its viewport is the whole window,
// even if the monitor is smaller.
TEST(MonitorViewports, GivesEachMonitorAWholeViewportCountedFromTheBottom) {
    const struct {
        const char* name;
        std::vector<RECT> monitors;  // in the window's coordinates
        int width, height;
        std::vector<Viewport> viewports;
    } cases[] = {
        {"no monitor listed: the whole window", {}, 800, 600, {{0, 0, 800, 600}}},
        {"one monitor: the whole window", {{0, 0, 1280, 1024}}, 1280, 1024, {{0, 0, 1280, 1024}}},
        {"one monitor smaller than the window: still the whole window", {{0, 0, 640, 480}},
         1280, 1024, {{0, 0, 1280, 1024}}},
        {"side by side", {{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}}, 2560, 1024,
         {{0, 0, 1280, 1024}, {1280, 0, 1280, 1024}}},
        {"side by side, right one listed first", {{1280, 0, 2560, 1024}, {0, 0, 1280, 1024}},
         2560, 1024, {{1280, 0, 1280, 1024}, {0, 0, 1280, 1024}}},
        {"stacked: the top monitor is the upper viewport",
         {{0, 0, 1920, 1080}, {0, 1080, 1920, 2160}}, 1920, 2160,
         {{0, 1080, 1920, 1080}, {0, 0, 1920, 1080}}},
        {"different sizes, tops aligned: the smaller one's gap at the bottom",
         {{0, 0, 1920, 1200}, {1920, 0, 3200, 1024}}, 3200, 1200,
         {{0, 0, 1920, 1200}, {1920, 176, 1280, 1024}}},
        {"a mirrored pair: one viewport, the whole window",
         {{0, 0, 800, 600}, {0, 0, 800, 600}}, 800, 600, {{0, 0, 800, 600}}},
        {"a mirror beside a third: the first of the pair and the third",
         {{0, 0, 800, 600}, {800, 0, 1600, 600}, {0, 0, 800, 600}}, 1600, 600,
         {{0, 0, 800, 600}, {800, 0, 800, 600}}},
        {"a smaller clone inside a larger monitor, listed first: dropped",
         {{0, 0, 1280, 1024}, {0, 0, 1920, 1080}, {1920, 0, 3840, 1080}}, 3840, 1080,
         {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}}},
        {"partly overlapping monitors: each its own",
         {{0, 0, 1000, 800}, {900, 0, 1900, 800}}, 1900, 800,
         {{0, 0, 1000, 800}, {900, 0, 1000, 800}}},
        {"monitors cut to the window; one wholly outside it left out",
         {{-100, 0, 700, 600}, {700, 0, 1500, 600}, {0, 600, 800, 1200}}, 1400, 600,
         {{0, 0, 700, 600}, {700, 0, 700, 600}}},
        {"an L of three, the corner without a monitor left uncovered",
         {{0, 0, 1000, 800}, {1000, 0, 2000, 800}, {0, 800, 1000, 1600}}, 2000, 1600,
         {{0, 800, 1000, 800}, {1000, 800, 1000, 800}, {0, 0, 1000, 800}}},
    };
    for (const auto& c : cases) {
        // Whole vectors are compared, so the viewports must also keep the order in which their
        // monitors were listed.
        EXPECT_EQ(MonitorViewports(c.monitors, c.width, c.height), c.viewports) << c.name;
    }
}

}  // namespace
