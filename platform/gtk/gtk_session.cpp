#include "platform/gtk/gtk_session.h"

#include <gtk/gtk.h>

bool EnsureGtk() {
    static const bool started = gtk_init_check(nullptr, nullptr);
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
