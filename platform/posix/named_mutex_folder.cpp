/*
 * Lists the folders where a lock file may live, and opens one only if it proves private to the
 * effective user. The runtime folder comes first when its variable holds an absolute path; the
 * temporary one is listed in either case and is the one created on demand.
 */
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/named_mutex_places.h"

namespace {
bool IsAbsolute(const char* path) {
    return path && path[0] == '/';
}

std::string TemporaryFolder() {
    const char* chosen = std::getenv("TMPDIR");
    return IsAbsolute(chosen) ? chosen : "/tmp";
}

std::string LowerCase(std::string text) {
    for (char& c : text) {
        // tolower needs a value in the range of unsigned char, and a plain char may be negative.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}
}  // namespace

std::vector<GuardFolder> GuardFolders(const char* name) {
    std::vector<GuardFolder> folders;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsAbsolute(runtime)) {
        folders.push_back({runtime, false});
    }
    // For the name Show, user 1000 and no TMPDIR this gives /tmp/show-1000.
    folders.push_back({TemporaryFolder() + "/" + LowerCase(name) + "-" + std::to_string(geteuid()),
                       true});
    return folders;
}

UniqueFd OpenPrivateFolder(const GuardFolder& folder) {
    // A folder that already exists is accepted here, because the checks below judge it just like a
    // new one.
    if (folder.create && mkdir(folder.path.c_str(), 0700) != 0 && errno != EEXIST) {
        return {};
    }
    // Judged by what was opened, so that nothing can be swapped in between the look and the use.
    UniqueFd opened(open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!opened.Valid() || fstat(opened.Get(), &status) != 0) {
        return {};
    }
    // One permission bit for group or others is enough to refuse: 0700 passes, 0750 does not.
    const bool privateFolder = S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
                               (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
    return privateFolder ? std::move(opened) : UniqueFd();
}
