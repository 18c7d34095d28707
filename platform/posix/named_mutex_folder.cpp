#include <cctype>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/named_mutex_places.h"

namespace {
std::string LowerCase(std::string text) {
    for (char& c : text) {
        // tolower needs a value in the range of unsigned char, and a plain char may be negative.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}
}  // namespace

// Never XDG_RUNTIME_DIR or TMPDIR: two shows started with different variables must still find
// each other's marker.
std::vector<GuardFolder> GuardFolders(const char* name) {
    const std::string uid = std::to_string(geteuid());
    return {{"/run/user/" + uid, false}, {"/tmp/" + LowerCase(name) + "-" + uid, true}};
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
