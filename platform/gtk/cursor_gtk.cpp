/*
 * Turns cursor handles into named shapes of the GTK theme and shows them on the window recorded by
 * the innermost live CursorRequestScope. With no scope alive, GtkSetCursor only remembers the
 * handle, so the message that sets a cursor has to be sent inside one. The handles are addresses
 * of static objects and are never freed.
 */
#include "platform/cursor.h"

#include <cstdint>

#include <gtk/gtk.h>

#include "platform/gtk/cursor_gtk.h"
#include "platform/gtk/gtk_entry_points.h"
#include "platform/gtk/gtk_session.h"

// A shared cursor: the names of the theme's shapes to try, in order.
struct HCURSOR__ {
    const char* names[2];
};

namespace {
HCURSOR__ g_arrow{{"default", "left_ptr"}};
HCURSOR__ g_hand{{"pointer", "hand2"}};

GdkWindow* g_cursorWindow = nullptr;
HCURSOR g_current = nullptr;

bool IsId(LPCSTR name, LPCSTR id) {
    return reinterpret_cast<std::uintptr_t>(name) == reinterpret_cast<std::uintptr_t>(id);
}

GdkCursor* ThemeCursor(HCURSOR cursor) {
    if (!cursor || !EnsureGtk()) {
        return nullptr;
    }
    GdkDisplay* display = gdk_display_get_default();
    for (const char* name : cursor->names) {
        if (GdkCursor* shape = gdk_cursor_new_from_name(display, name)) {
            return shape;
        }
    }
    // A shape the theme lacks falls back to the arrow; comparing with g_arrow ends the recursion
    // after one step.
    return cursor == &g_arrow ? nullptr : ThemeCursor(&g_arrow);
}
}  // namespace

HCURSOR GtkLoadCursor(HINSTANCE module, LPCSTR name) {
    if (module) {
        return nullptr;
    }
    if (IsId(name, IDC_ARROW)) {
        return &g_arrow;
    }
    if (IsId(name, IDC_HAND)) {
        return &g_hand;
    }
    return nullptr;
}

HCURSOR GtkSetCursor(HCURSOR cursor) {
    const HCURSOR previous = g_current;
    g_current = cursor;
    if (g_cursorWindow) {
        GdkCursor* shape = ThemeCursor(cursor);
        gdk_window_set_cursor(g_cursorWindow, shape);
        // The window holds its own reference, so the one from ThemeCursor is dropped here.
        if (shape) {
            g_object_unref(shape);
        }
    }
    return previous;
}

CursorRequestScope::CursorRequestScope(GdkWindow* window) : m_outer(g_cursorWindow) {
    g_cursorWindow = window;
}

CursorRequestScope::~CursorRequestScope() {
    g_cursorWindow = m_outer;
}
