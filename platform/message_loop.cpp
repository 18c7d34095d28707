#include "platform/message_loop.h"

void RunMessageLoop(CWnd& /*mainWindow*/) {
    // The preview's event loop takes its place.
}
