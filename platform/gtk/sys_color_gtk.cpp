#include "platform/sys_color.h"

#include <gtk/gtk.h>

#include "platform/gtk/gtk_entry_points.h"
#include "platform/gtk/gtk_session.h"

namespace {
// The classic face grey, for a program that has no display to ask.
constexpr COLORREF kFallbackFace = RGB(0xF0, 0xF0, 0xF0);

BYTE Channel(double value) {
    return static_cast<BYTE>(value * 255.0 + 0.5);
}

COLORREF DialogBackground() {
    if (!EnsureGtk()) {
        return kFallbackFace;
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GdkRGBA* color = nullptr;
    gtk_style_context_get(gtk_widget_get_style_context(window), GTK_STATE_FLAG_NORMAL,
                          GTK_STYLE_PROPERTY_BACKGROUND_COLOR, &color, nullptr);
    const COLORREF face = color && color->alpha > 0
                              ? RGB(Channel(color->red), Channel(color->green), Channel(color->blue))
                              : kFallbackFace;
    gdk_rgba_free(color);
    gtk_widget_destroy(window);
    return face;
}
}  // namespace

COLORREF GtkSysColor(int /*index: COLOR_BTNFACE*/) {
    return DialogBackground();
}
