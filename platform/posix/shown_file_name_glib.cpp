/*
 * Has GLib make the text and copies it, freeing GLib's buffer on return.
 */
#include "platform/posix/shown_file_name.h"

#include <memory>

#include <glib.h>

std::string ShownFileName(const char* path) {
    const std::unique_ptr<char, decltype(&g_free)> shown(g_filename_display_name(path), &g_free);
    return shown.get();
}
