/*
 * Shows a text in a modal GTK box and blocks until it is closed, or prints it to standard error
 * when GTK cannot start; both ways return IDOK.
 */
#include <cstdio>

#include <gtk/gtk.h>

#include "platform/gtk/gtk_session.h"
#include "platform/gtk/gtk_entry_points.h"
#include "platform/gtk/window_registry.h"

namespace {
constexpr const char* kDefaultCaption = "エラー";
}

int GtkMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT /*type: OK only*/) {
    const char* title = caption ? caption : kDefaultCaption;
    if (!EnsureGtk()) {
        std::fprintf(stderr, "%s: %s\n", title, text);
        return IDOK;
    }
    GtkWindow* parent = GtkWindowForHandle(owner);
    // The text goes in as an argument of "%s", so a percent sign in it is shown as it stands.
    GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER,
                                            GTK_BUTTONS_OK, "%s", text);
    gtk_window_set_title(GTK_WINDOW(box), title);
    gtk_window_set_position(GTK_WINDOW(box),
                            parent ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
    // The response is not looked at: closing the window counts as OK too.
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    DrainGtkEvents();
    return IDOK;
}
