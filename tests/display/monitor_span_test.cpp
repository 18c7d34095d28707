#include <vector>

#include <gtest/gtest.h>

#include "display/monitor_span.h"

namespace {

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

}  // namespace
