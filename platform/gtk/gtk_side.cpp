/*
 * Holds the module's entry point, which stores the framework's table for Framework() to hand out
 * and returns the table of the GTK side's own functions.
 */
#include "platform/gtk_side.h"

#include "platform/gtk/framework_gtk.h"
#include "platform/gtk/gtk_entry_points.h"
#include "platform/gtk/gtk_session.h"

namespace {
const FrameworkCalls* g_framework = nullptr;
}  // namespace

// Valid only once velmora_gtk_side has stored a table.
const FrameworkCalls& Framework() {
    return *g_framework;
}

extern "C" __attribute__((visibility("default"))) const GtkSide* velmora_gtk_side(
    const FrameworkCalls* framework) {
    g_framework = framework;
    // The initialisers are positional, so their order must be that of GtkSide's members.
    static const GtkSide side{
        GtkMessageBox,   EnsureGtk,         CreateDialogWindow, ShowDialogWindow,
        WaitForGtkEvent, DrainGtkEvents,    RunGtkFileDialog,   GtkLoadCursor,
        GtkSetCursor,    GtkSysColor,       GioShellExecute,
    };
    return &side;
}
