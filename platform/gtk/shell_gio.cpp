/*
 * Opens a link or a file with the desktop's default application through GIO, and reports the
 * outcome as ShellExecute does, by a number disguised as a handle.
 */
#include "platform/gtk/gtk_entry_points.h"
#include "platform/shell.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include <gio/gio.h>

namespace {
HINSTANCE Result(std::uintptr_t code) {
    return reinterpret_cast<HINSTANCE>(code);
}
// By the ShellExecute convention a value above 32 means success, so callers may compare but must
// not use the result as a real handle.
constexpr std::uintptr_t kStarted = 42;
constexpr std::uintptr_t kFileNotFound = 2;
constexpr std::uintptr_t kNoAssociation = 31;

struct GFree {
    void operator()(char* text) const { g_free(text); }
};
}  // namespace

HINSTANCE GioShellExecute(HWND /*owner*/, LPCSTR verb, LPCSTR file, LPCSTR /*parameters*/,
                          LPCSTR /*directory*/, int /*show*/) {
    // A null verb means the default action, taken here as "open"; other verbs are refused.
    if (!file || !*file || (verb && std::strcmp(verb, "open") != 0)) {
        return Result(kNoAssociation);
    }
    // An address goes as it stands; anything else is a path, turned into a file URI.
    std::unique_ptr<char, GFree> scheme(g_uri_parse_scheme(file));
    // g_filename_to_uri takes absolute paths only, so a relative one gives null and ends as
    // kFileNotFound.
    std::unique_ptr<char, GFree> uri(scheme ? g_strdup(file) : g_filename_to_uri(file, nullptr, nullptr));
    if (!uri) {
        return Result(kFileNotFound);
    }
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(uri.get(), nullptr, &error)) {
        g_clear_error(&error);
        return Result(kNoAssociation);
    }
    return Result(kStarted);
}
