#include "platform/message_loop.h"

#include "platform/child_window_side.h"
#include "platform/wnd.h"

void RunMessageLoop(CWnd& mainWindow) {
    // The one main window that runs a loop is the preview's child window.
    if (const ChildWindowSide* side = TheChildWindowSide()) {
        side->runEventLoop(mainWindow.m_hWnd);
    }
}
