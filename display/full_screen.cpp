#include "display/full_screen.h"

#include <GL/freeglut.h>

#include "display/monitor_span.h"
#include "platform/x11/monitors.h"

void GoFullScreen() {
    const std::vector<RECT> monitors = MonitorRects();
    if (monitors.size() <= 1) {
        glutFullScreen();
        return;
    }
    if (WindowManagerSpansMonitors()) {
        glutFullScreen();
        const MonitorSpan span = SpanningMonitors(monitors);
        RequestFullScreenMonitors(span.top, span.bottom, span.left, span.right);
        return;
    }
    // The full-screen state would hold the window to one monitor.
    CoverWholeScreen();
}

void CoverMonitorsAgain() {
    if (MonitorRects().size() > 1 && !WindowManagerSpansMonitors()) {
        // Out of the full-screen state that held the window to one monitor.
        glutLeaveFullScreen();
    }
    GoFullScreen();
}

void CoverMonitorsOnceMappedAgain() {
    const std::vector<RECT> monitors = MonitorRects();
    if (monitors.size() > 1 && !WindowManagerSpansMonitors()) {
        CoverWholeScreen();
        return;
    }
    // GLUT counts the window as full screen still, and would not ask for it.
    RequestFullScreenState();
    if (monitors.size() > 1) {
        const MonitorSpan span = SpanningMonitors(monitors);
        RequestFullScreenMonitors(span.top, span.bottom, span.left, span.right);
    }
}

std::vector<Viewport> ViewportsOverMonitors(int width, int height) {
    return MonitorViewports(MonitorRectsInWindow(), width, height);
}
