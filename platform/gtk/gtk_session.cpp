#include "platform/gtk/gtk_session.h"

#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include "platform/gtk/icon_pixbuf_gtk.h"
#include "platform/window_identity.h"

namespace {
// The two smallest sizes are a few kilobytes; the larger ones are nearly all of the icon's
// 350 kB, which made and sent before the first window's map delayed it by several milliseconds.
// They follow once the loop has nothing else to do, after that map has gone to the display.
constexpr std::span<const int> kIconSizesAtStart(kProgramIconSizes.data(), 2);

gboolean GiveEveryIconSize(gpointer) {
    SetDefaultWindowIcons(kProgramIconSizes);
    return G_SOURCE_REMOVE;
}

bool StartGtk() {
    // Every window's WM_CLASS: named before GTK opens the display.
    g_set_prgname(kProgramResName);
    gdk_set_program_class(kProgramResClass);
    // The program has chosen its locale at start-up, numbers in the C form; GTK keeps it.
    gtk_disable_setlocale();
    // Made now, the text's font map loads the font configuration on a thread of its own while
    // GTK opens the display, instead of at the first measured text.
    pango_cairo_font_map_get_default();
    if (!gtk_init_check(nullptr, nullptr)) {
        return false;
    }
    SetDefaultWindowIcons(kIconSizesAtStart);
    g_idle_add_full(G_PRIORITY_LOW, GiveEveryIconSize, nullptr, nullptr);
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
