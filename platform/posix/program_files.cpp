/*
 * Builds paths from the running executable's folder: both public functions hand their candidates
 * to one search, which tries them in order and differs only in the file type it demands.
 */
#include "platform/posix/program_files.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string ProgramFolder() {
    char path[PATH_MAX];
    // readlink writes no terminating NUL, so the string below takes its size from the returned
    // length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return {};
    }
    const std::string program(path, static_cast<std::size_t>(length));
    // The last slash is kept so that a candidate can be appended directly: /usr/bin/velmora gives
    // /usr/bin/.
    return program.substr(0, program.rfind('/') + 1);
}

// The first candidate whose kind is `kind` (S_IFREG, S_IFDIR, or 0 for any).
std::string FindBesideProgram(std::initializer_list<const char*> relativeToProgram,
                              mode_t kind) {
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        return {};
    }
    for (const char* relative : relativeToProgram) {
        std::string candidate = folder + relative;
        struct stat status {};
        // stat follows symbolic links, so a link to a folder counts as a folder.
        if (stat(candidate.c_str(), &status) == 0 &&
            (kind == 0 || (status.st_mode & S_IFMT) == kind)) {
            return candidate;
        }
    }
    return {};
}
}  // namespace

std::string FindProgramFile(std::initializer_list<const char*> relativeToProgram) {
    return FindBesideProgram(relativeToProgram, 0);
}

std::string FindProgramFolder(std::initializer_list<const char*> relativeToProgram) {
    return FindBesideProgram(relativeToProgram, S_IFDIR);
}
