#include "platform/message_loop.h"

#include "platform/wnd.h"
#include "platform/x11/x11_window.h"

void RunMessageLoop(CWnd& mainWindow) {
    // The one main window that runs a loop is the preview's X child window.
    RunX11EventLoop(mainWindow.m_hWnd);
}
