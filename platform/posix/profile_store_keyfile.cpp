#include "platform/posix/profile_store.h"

#include <memory>

#include <glib.h>
#include <glib/gstdio.h>

namespace {

// Key files hold UTF-8 text. A value that is not UTF-8, or that could be taken for the URI form,
// is stored percent-encoded behind "file://", which carries any byte string; for an absolute
// path that is its file URI.
constexpr const char kUriPrefix[] = "file://";

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
struct GFree {
    void operator()(void* memory) const { g_free(memory); }
};
struct BytesUnref {
    void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};
struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using KeyFilePtr = std::unique_ptr<GKeyFile, KeyFileFree>;
using GStringPtr = std::unique_ptr<char, GFree>;

std::string FolderPath(const ProfileLocation& where) {
    GStringPtr folder(g_build_filename(g_get_user_config_dir(), where.registryKey.c_str(), nullptr));
    return folder.get();
}

std::string FilePath(const ProfileLocation& where) {
    const std::string name = where.application + ".ini";
    GStringPtr path(g_build_filename(FolderPath(where).c_str(), name.c_str(), nullptr));
    return path.get();
}

bool NeedsUriForm(const std::string& value) {
    return !g_utf8_validate(value.data(), static_cast<gssize>(value.size()), nullptr) ||
           value.rfind(kUriPrefix, 0) == 0;
}

bool HasEmbeddedNul(const std::string& value) {
    return value.find('\0') != std::string::npos;
}

}  // namespace

std::string ReadProfileString(const ProfileLocation& where, const char* section, const char* entry,
                              const char* fallback) {
    KeyFilePtr file(g_key_file_new());
    if (!g_key_file_load_from_file(file.get(), FilePath(where).c_str(), G_KEY_FILE_NONE, nullptr)) {
        return fallback;
    }
    GStringPtr stored(g_key_file_get_string(file.get(), section, entry, nullptr));
    if (!stored) {
        return fallback;
    }
    if (g_str_has_prefix(stored.get(), kUriPrefix)) {
        GBytes* raw = g_uri_unescape_bytes(stored.get() + sizeof kUriPrefix - 1, -1, nullptr, nullptr);
        if (!raw) {
            return fallback;
        }
        std::unique_ptr<GBytes, BytesUnref> bytes(raw);
        gsize size = 0;
        const auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
        return std::string(data ? data : "", size);
    }
    return stored.get();
}

bool WriteProfileString(const ProfileLocation& where, const char* section, const char* entry,
                        const std::string& value) {
    if (HasEmbeddedNul(value)) {
        return false;
    }
    if (g_mkdir_with_parents(FolderPath(where).c_str(), 0700) != 0) {
        return false;
    }
    const std::string path = FilePath(where);
    KeyFilePtr file(g_key_file_new());
    // A missing or damaged file is simply replaced.
    g_key_file_load_from_file(file.get(), path.c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr);

    if (NeedsUriForm(value)) {
        GStringPtr escaped(g_uri_escape_bytes(reinterpret_cast<const guint8*>(value.data()),
                                              value.size(), "/"));
        const std::string uri = kUriPrefix + std::string(escaped.get());
        g_key_file_set_string(file.get(), section, entry, uri.c_str());
    } else {
        g_key_file_set_string(file.get(), section, entry, value.c_str());
    }

    gsize length = 0;
    GStringPtr data(g_key_file_to_data(file.get(), &length, nullptr));
    GError* rawError = nullptr;
    const bool written = g_file_set_contents_full(
        path.c_str(), data.get(), static_cast<gssize>(length),
        static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT |
                                           G_FILE_SET_CONTENTS_DURABLE),
        0600, &rawError);
    std::unique_ptr<GError, ErrorFree> error(rawError);
    return written;
}
