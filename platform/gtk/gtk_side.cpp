/*
 * Hands out one constant table of the GTK functions, the same for the whole life of the process.
 */
#include "platform/gtk_side.h"

#include "platform/gtk/gtk_entry_points.h"
#include "platform/gtk/gtk_session.h"

extern "C" const GtkSide* velmora_gtk_side() {
    // The initialisers are positional and must follow the member order of GtkSide; WaitForGtkEvent
    // and DrainGtkEvents share a signature, so a swap would still compile.
    static const GtkSide side{
        GtkMessageBox,   EnsureGtk,         CreateDialogWindow, ShowDialogWindow,
        WaitForGtkEvent, DrainGtkEvents,    RunGtkFileDialog,   GtkLoadCursor,
        GtkSetCursor,    GtkSysColor,       GioShellExecute,
    };
    return &side;
}
