#include "display/full_screen.h"

#include <GL/freeglut.h>

#include "display/monitor_span.h"
#include "display/scene.h"
#include "platform/x11/screen_monitors.h"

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

void ReshapeOverMonitors(int width, int height) {
    ReshapeViews(MonitorViewports(MonitorRectsInWindow(), width, height));
}

void ReshapeOnMove(int /*x*/, int /*y*/) {
    ReshapeOverMonitors(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
}
