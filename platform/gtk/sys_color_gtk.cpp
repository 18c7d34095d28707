/*
 * Answers the dialog face colour from the current GTK theme. The first request starts GTK, reads
 * the background of a throwaway window and caches it; a theme signal empties the cache, and the
 * next request reads again. Without a display a fixed grey is returned.
 */
#include "platform/sys_color.h"

#include <optional>

#include <gtk/gtk.h>

#include "platform/gtk/gtk_entry_points.h"
#include "platform/gtk/gtk_session.h"

namespace {
// The classic face grey, for a program that has no display to ask.
constexpr COLORREF kFallbackFace = RGB(0xF0, 0xF0, 0xF0);

// Rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. The value must lie between 0 and 1.
BYTE Channel(double value) {
    return static_cast<BYTE>(value * 255.0 + 0.5);
}

COLORREF ReadDialogBackground() {
    // The window is never shown; it exists only to lend its style context.
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GdkRGBA* color = nullptr;
    gtk_style_context_get(gtk_widget_get_style_context(window), GTK_STATE_FLAG_NORMAL,
                          GTK_STYLE_PROPERTY_BACKGROUND_COLOR, &color, nullptr);
    // A fully transparent background says nothing about the colour seen, so it counts as no
    // answer.
    const COLORREF face = color && color->alpha > 0
                              ? RGB(Channel(color->red), Channel(color->green), Channel(color->blue))
                              : kFallbackFace;
    // The style getter returned an allocated copy, which belongs to this function.
    gdk_rgba_free(color);
    gtk_widget_destroy(window);
    return face;
}

// Every static paints with it: it is read once, and again only after the theme has changed.
class FaceColour {
public:
    COLORREF Get() {
        if (!m_watching) {
            GtkSettings* settings = gtk_settings_get_default();
            g_signal_connect(settings, "notify::gtk-theme-name", G_CALLBACK(Forget), this);
            g_signal_connect(settings, "notify::gtk-application-prefer-dark-theme",
                             G_CALLBACK(Forget), this);
            m_watching = true;
        }
        if (!m_face) {
            m_face = ReadDialogBackground();
        }
        return *m_face;
    }

private:
    static void Forget(GObject*, GParamSpec*, gpointer self) {
        // Only empties the cache, so several theme changes in a row cost one new reading at the
        // next Get.
        static_cast<FaceColour*>(self)->m_face.reset();
    }

    bool m_watching = false;
    std::optional<COLORREF> m_face;
};

COLORREF DialogBackground() {
    if (!EnsureGtk()) {
        return kFallbackFace;
    }
    // Static because the signal handlers hold its address and are never disconnected; first built
    // after GTK has started, as Get needs the default settings.
    static FaceColour face;
    return face.Get();
}
}  // namespace

COLORREF GtkSysColor(int /*index: COLOR_BTNFACE*/) {
    return DialogBackground();
}
