/*
 * Turns the framework's ARGB icon pixels into GDK pixbufs, singly or as the default icons of the
 * program's windows.
 */
#include "platform/gtk/icon_pixbuf_gtk.h"

#include <cstdint>
#include <vector>

#include <gtk/gtk.h>

#include "platform/gtk/framework_gtk.h"
#include "platform/icon_pixels.h"
#include "platform/icon_resource.h"
#include "platform/window_identity.h"

GdkPixbuf* IconPixbuf(UINT groupId, int size) {
    const IconResource* icon = Framework().findIconGroup(groupId);
    if (!icon) {
        return nullptr;
    }
    const std::vector<std::uint32_t> argb = Framework().iconArgb(*icon, size);
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, size, size);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    // Rows can be padded beyond size * 4 bytes, so each one is found by the stride.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::uint32_t from = argb[static_cast<std::size_t>(y) * size + x];
            guchar* to = pixels + y * stride + x * 4;
            // GdkPixbuf wants the bytes in the order red, green, blue, alpha: 0x80FF4020 becomes
            // FF 40 20 80. Neither side is premultiplied, so the colours need no scaling.
            to[0] = from >> 16 & 0xFF;
            to[1] = from >> 8 & 0xFF;
            to[2] = from & 0xFF;
            to[3] = from >> 24;
        }
    }
    return pixbuf;
}

void SetDefaultWindowIcons(std::span<const int> sizes) {
    GList* icons = nullptr;
    for (const int size : sizes) {
        // A size for which no icon is found is left out; a list that stays null is GLib's empty
        // list.
        if (GdkPixbuf* pixbuf = IconPixbuf(kProgramIconGroup, size)) {
            icons = g_list_append(icons, pixbuf);
        }
    }
    // GTK keeps its own references, and gives the new icons to the windows it has made.
    gtk_window_set_default_icon_list(icons);
    g_list_free_full(icons, g_object_unref);
}
