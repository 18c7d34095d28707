#include "platform/posix/profile_store.h"

#include <cctype>
#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/unique_fd.h"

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

struct DirClose {
    void operator()(GDir* dir) const { g_dir_close(dir); }
};

// Saves of this program take turns through an exclusive lock on the settings folder, held from
// before the file is read until it has been replaced. Invalid when the folder cannot be locked.
UniqueFd LockFolder(const std::string& folder) {
    UniqueFd opened(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened.Valid()) {
        return {};
    }
    while (flock(opened.Get(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            return {};
        }
    }
    return opened;
}

// A save writes <file>.XXXXXX (six letters or digits) and renames it over the file: one that
// is still there was left by a save that never finished.
bool IsSaveLeftover(const char* name, const std::string& fileName) {
    const std::string text = name;
    if (text.size() != fileName.size() + 7 || text.compare(0, fileName.size(), fileName) != 0 ||
        text[fileName.size()] != '.') {
        return false;
    }
    for (std::size_t i = fileName.size() + 1; i < text.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

// Called with the folder locked, so that no save of ours is writing any of them now.
void RemoveSaveLeftovers(int folder, const std::string& folderPath, const std::string& fileName) {
    std::unique_ptr<GDir, DirClose> dir(g_dir_open(folderPath.c_str(), 0, nullptr));
    if (!dir) {
        return;
    }
    while (const char* name = g_dir_read_name(dir.get())) {
        struct stat status {};
        if (IsSaveLeftover(name, fileName) &&
            fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == geteuid()) {
            unlinkat(folder, name, 0);
        }
    }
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
    const std::string folder = FolderPath(where);
    if (g_mkdir_with_parents(folder.c_str(), 0700) != 0) {
        return false;
    }
    const std::string path = FilePath(where);
    // Without the lock a leftover cannot be told from a file another save is writing.
    const UniqueFd locked = LockFolder(folder);
    if (locked.Valid()) {
        RemoveSaveLeftovers(locked.Get(), folder, where.application + ".ini");
    }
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
