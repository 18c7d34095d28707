/*
 * Finds the top-level GTK window behind a handle, so that a control's handle leads to the dialog
 * it sits in.
 */
#include "platform/gtk/window_registry.h"

#include "platform/gtk/dialog_controls_gtk.h"
#include "platform/gtk/framework_gtk.h"

GtkWindow* GtkWindowForHandle(HWND handle) {
    auto* window = dynamic_cast<GtkWidgetWindow*>(Framework().nativeWindowOf(handle));
    if (!window) {
        return nullptr;
    }
    GtkWidget* toplevel = gtk_widget_get_toplevel(window->Widget());
    // A widget not yet placed in a window has some other topmost ancestor, hence the check.
    return GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr;
}
