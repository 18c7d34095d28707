#include "platform/posix/profile_store.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>

#include <fcntl.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/file_io.h"
#include "platform/posix/private_lock_file.h"
#include "platform/posix/translation.h"
#include "platform/posix/unique_fd.h"

namespace {

// Key files hold UTF-8 text. A value that is not UTF-8, or that could be taken for the URI form,
// is stored percent-encoded behind "file://", which carries any byte string; for an absolute
// path that is its file URI.
constexpr const char kUriPrefix[] = "file://";
// U+FEFF in UTF-8 (as bytes: no text of the program's).
constexpr char kByteOrderMark[] = {'\xEF', '\xBB', '\xBF'};

constexpr const char* kNulInValue = N_("設定ファイルの値に NUL 文字があるため、使いません");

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

struct FileClose {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
struct DirClose {
    void operator()(GDir* dir) const { g_dir_close(dir); }
};

// Saves of this program take turns through an exclusive lock on <file>.lock, a file that only
// this user can open, held from before the file is read until it has been replaced: nobody else
// can hold a save up. Another save of ours gets a while to finish; one that never lets go makes
// this save fail.
constexpr int kLockAttempts = 200;
constexpr long kLockRetryNanoseconds = 10'000'000;

enum class SaveTurn {
    Ours,       // the lock is held through the descriptor
    Unguarded,  // no lock file can be had here: the save goes ahead, taking no turn
    NeverCame,  // another save holds the lock on and on
};

SaveTurn LockSaves(int folder, const std::string& fileName, UniqueFd& held) {
    const std::string lockName = fileName + ".lock";
    UniqueFd file = OpenPrivateLockFile(folder, lockName.c_str());
    if (!file.Valid()) {
        return SaveTurn::Unguarded;
    }
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        if (flock(file.Get(), LOCK_EX | LOCK_NB) == 0) {
            held = std::move(file);
            return SaveTurn::Ours;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return SaveTurn::Unguarded;
        }
        const timespec pause{0, kLockRetryNanoseconds};
        nanosleep(&pause, nullptr);
    }
    return SaveTurn::NeverCame;
}

enum class StoredFile {
    Loaded,
    Unreadable, // missing, unreadable or damaged: no setting, and a save replaces it
    NotAFile,   // a folder, a named pipe, a device: no setting, and nothing to replace
};

// Reads the settings file as the pictures are read: never waiting on a named pipe or a device.
StoredFile LoadStoredFile(const std::string& path, GKeyFile* file, GKeyFileFlags flags) {
    std::FILE* opened = OpenRegularFileStream(path.c_str());
    if (!opened) {
        struct stat status {};
        return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) ? StoredFile::NotAFile
                                                                              : StoredFile::Unreadable;
    }
    std::unique_ptr<std::FILE, FileClose> stream(opened);
    std::string text;
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, stream.get())) > 0) {
        text.append(block, got);
    }
    // Some editors begin a UTF-8 file with a byte-order mark, which GLib takes for text.
    if (text.compare(0, sizeof kByteOrderMark, kByteOrderMark, sizeof kByteOrderMark) == 0) {
        text.erase(0, sizeof kByteOrderMark);
    }
    if (std::ferror(stream.get()) ||
        !g_key_file_load_from_data(file, text.data(), text.size(), flags, nullptr)) {
        return StoredFile::Unreadable;
    }
    return StoredFile::Loaded;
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

// A key file's string unescaped as GLib unescapes one (\s \n \t \r \\; another escape kept as
// it stands, one that ends the line dropped), for a value that GLib will not unescape since it
// is not UTF-8.
std::string UnescapedValue(const char* raw) {
    std::string value;
    for (const char* p = raw; *p != '\0'; ++p) {
        if (*p != '\\') {
            value += *p;
            continue;
        }
        switch (*++p) {
        case '\0':
            return value;
        case 's':
            value += ' ';
            break;
        case 'n':
            value += '\n';
            break;
        case 't':
            value += '\t';
            break;
        case 'r':
            value += '\r';
            break;
        case '\\':
            value += '\\';
            break;
        default:
            value += '\\';
            value += *p;
            break;
        }
    }
    return value;
}

// The entry's string: a hand-written value that is not UTF-8 is taken as the bytes it holds.
bool StoredString(GKeyFile* file, const char* section, const char* entry, std::string& value) {
    GError* rawError = nullptr;
    GStringPtr stored(g_key_file_get_string(file, section, entry, &rawError));
    const std::unique_ptr<GError, ErrorFree> error(rawError);
    if (stored) {
        value = stored.get();
        return true;
    }
    if (!g_error_matches(error.get(), G_KEY_FILE_ERROR, G_KEY_FILE_ERROR_UNKNOWN_ENCODING)) {
        return false;
    }
    const GStringPtr raw(g_key_file_get_value(file, section, entry, nullptr));
    if (!raw) {
        return false;
    }
    value = UnescapedValue(raw.get());
    return true;
}

void Warn(const std::string& path, const char* text) {
    std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, path.c_str(),
                 Translate(text));
}

}  // namespace

std::string ReadProfileString(const ProfileLocation& where, const char* section, const char* entry,
                              const char* fallback) {
    KeyFilePtr file(g_key_file_new());
    const std::string path = FilePath(where);
    std::string stored;
    if (LoadStoredFile(path, file.get(), G_KEY_FILE_NONE) != StoredFile::Loaded ||
        !StoredString(file.get(), section, entry, stored)) {
        return fallback;
    }
    if (stored.rfind(kUriPrefix, 0) != 0) {
        return stored;
    }
    GBytes* raw = g_uri_unescape_bytes(stored.c_str() + sizeof kUriPrefix - 1, -1, nullptr, nullptr);
    if (!raw) {
        return fallback;
    }
    std::unique_ptr<GBytes, BytesUnref> bytes(raw);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
    std::string value(data ? data : "", size);
    // Saves refuse a NUL; one written by hand would cut the string short wherever it is used.
    if (HasEmbeddedNul(value)) {
        Warn(path, kNulInValue);
        return fallback;
    }
    return value;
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
    const std::string fileName = where.application + ".ini";
    const UniqueFd folderFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.Valid()) {
        return false;
    }
    UniqueFd locked;
    switch (LockSaves(folderFd.Get(), fileName, locked)) {
    case SaveTurn::Ours:
        // Without the lock a leftover cannot be told from a file another save is writing.
        RemoveSaveLeftovers(folderFd.Get(), folder, fileName);
        break;
    case SaveTurn::Unguarded:
        break;
    case SaveTurn::NeverCame:
        return false;
    }
    KeyFilePtr file(g_key_file_new());
    // A missing or damaged file is simply replaced; what is not a file at all is left alone.
    if (LoadStoredFile(path, file.get(), G_KEY_FILE_KEEP_COMMENTS) == StoredFile::NotAFile) {
        return false;
    }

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
