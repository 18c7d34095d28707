/*
 * Starts GTK at most once per process and turns its default main context for the code that shows
 * dialogs, one blocking step at a time or until nothing is pending.
 */
#include "platform/gtk/gtk_session.h"

#include <gtk/gtk.h>

#include "platform/gtk/icon_pixbuf_gtk.h"
#include "platform/window_identity.h"

namespace {
bool StartGtk() {
    // Every window's WM_CLASS: named before GTK opens the display.
    g_set_prgname(kProgramResName);
    gdk_set_program_class(kProgramResClass);
    if (!gtk_init_check(nullptr, nullptr)) {
        return false;
    }
    SetDefaultWindowIcons();
    return true;
}
}  // namespace

bool EnsureGtk() {
    // A failed start is remembered too: later calls return false without trying again.
    static const bool started = StartGtk();
    return started;
}

void WaitForGtkEvent() {
    g_main_context_iteration(nullptr, TRUE);
}

void DrainGtkEvents() {
    while (gtk_events_pending()) {
        gtk_main_iteration_do(FALSE);
    }
}
