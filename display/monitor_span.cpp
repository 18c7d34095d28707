#include "display/monitor_span.h"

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
