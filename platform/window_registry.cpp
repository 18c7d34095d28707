#include "platform/window_registry.h"

GtkWindow* GtkWindowForHandle(HWND /*handle*/) {
    // The settings dialogs register their windows here once they exist.
    return nullptr;
}
