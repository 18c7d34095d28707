#include "platform/gtk/gtk_session.h"

#include <gtk/gtk.h>

namespace {
bool StartGtk() {
    // The program has chosen its locale at start-up, numbers in the C form; GTK keeps it.
    gtk_disable_setlocale();
    return gtk_init_check(nullptr, nullptr);
}
}  // namespace

bool EnsureGtk() {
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
