#include "platform/posix/program_module.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <link.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/unique_fd.h"

namespace {
// Far above any build of the module, sanitized ones included.
constexpr off_t kLargestModule = off_t{512} << 20;

UniqueFd OpenWithoutWaiting(const char* path) {
    return UniqueFd(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
}

bool ReadAt(int fd, void* buffer, std::size_t size, std::uint64_t offset) {
    return pread(fd, buffer, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

// offset + count × size within the file's length, without overflow.
bool Within(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t length) {
    return offset <= length && (size == 0 || count <= (length - offset) / size);
}

// A group is the owner's own when it is the owner's group and names nobody else: with the
// private groups that many systems give each user, umask 002 makes every file group-writable.
bool IsOwnersOwnGroup(gid_t groupId, uid_t owner) {
    const passwd* user = getpwuid(owner);
    if (!user || user->pw_gid != groupId) {
        return false;
    }
    const std::string name = user->pw_name;
    const group* entry = getgrgid(groupId);
    if (!entry) {
        return false;
    }
    for (char** member = entry->gr_mem; *member; ++member) {
        if (name != *member) {
            return false;
        }
    }
    return true;
}

// Nobody but the owner (and root) may change it: not writable by others, nor by a group that
// names anyone else.
bool OthersMayWrite(const struct stat& status) {
    return (status.st_mode & S_IWOTH) != 0 ||
           ((status.st_mode & S_IWGRP) != 0 && !IsOwnersOwnGroup(status.st_gid, status.st_uid));
}

bool OwnedByInstallation(const struct stat& status, uid_t owner) {
    return (status.st_uid == owner || status.st_uid == 0) && !OthersMayWrite(status);
}

// A folder whose entries only the installation can exchange: its own, and writable by nobody
// else unless sticky, where others may add names but never rename or remove the owner's.
bool FolderKeptByInstallation(const struct stat& folder, uid_t owner) {
    return S_ISDIR(folder.st_mode) && (folder.st_uid == owner || folder.st_uid == 0) &&
           (!OthersMayWrite(folder) || (folder.st_mode & S_ISVTX) != 0);
}

// Every folder from the root down to the one that holds the file opened as fd, wherever links
// led: its path is the one the kernel knows for the descriptor, with no link in it.
bool FoldersAboveKeptByInstallation(int fd, uid_t owner) {
    char path[PATH_MAX];
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(self.c_str(), path, sizeof path);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof path) || path[0] != '/') {
        return false;
    }
    const std::string opened(path, static_cast<std::size_t>(length));
    for (std::size_t end = 0; end != std::string::npos; end = opened.find('/', end + 1)) {
        struct stat folder {};
        const std::string above = end == 0 ? "/" : opened.substr(0, end);
        if (lstat(above.c_str(), &folder) != 0 || !FolderKeptByInstallation(folder, owner)) {
            return false;
        }
    }
    return true;
}

// The program's own header says which machine and byte order a module must be built for.
bool ReadProgramHeader(ElfW(Ehdr)& header, uid_t& owner) {
    const UniqueFd program = OpenWithoutWaiting("/proc/self/exe");
    struct stat status {};
    if (!program.Valid() || fstat(program.Get(), &status) != 0 ||
        !ReadAt(program.Get(), &header, sizeof header, 0)) {
        return false;
    }
    owner = status.st_uid;
    return true;
}

bool IsSharedObjectFor(const ElfW(Ehdr)& module, const ElfW(Ehdr)& program) {
    return std::memcmp(module.e_ident, ELFMAG, SELFMAG) == 0 &&
           module.e_ident[EI_CLASS] == program.e_ident[EI_CLASS] &&
           module.e_ident[EI_DATA] == program.e_ident[EI_DATA] &&
           module.e_ident[EI_VERSION] == EV_CURRENT && module.e_type == ET_DYN &&
           module.e_machine == program.e_machine && module.e_version == EV_CURRENT &&
           module.e_ehsize == sizeof(ElfW(Ehdr));
}

// The program headers and the section headers lie within the file, and so does the part of
// the file that each segment maps.
bool HeadersAndSegmentsWithin(int fd, const ElfW(Ehdr)& header, std::uint64_t length) {
    if (header.e_phnum == 0 || header.e_phentsize != sizeof(ElfW(Phdr)) ||
        !Within(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr)), length)) {
        return false;
    }
    if (header.e_shnum != 0 && (header.e_shentsize != sizeof(ElfW(Shdr)) ||
                                !Within(header.e_shoff, header.e_shnum, sizeof(ElfW(Shdr)), length))) {
        return false;
    }
    std::vector<ElfW(Phdr)> segments(header.e_phnum);
    if (!ReadAt(fd, segments.data(), segments.size() * sizeof(ElfW(Phdr)), header.e_phoff)) {
        return false;
    }
    for (const ElfW(Phdr)& segment : segments) {
        if (!Within(segment.p_offset, segment.p_filesz, 1, length)) {
            return false;
        }
    }
    return true;
}
}  // namespace

UniqueFd OpenLoadableProgramModule(const std::string& path) {
    ElfW(Ehdr) program{};
    uid_t owner = 0;
    if (!ReadProgramHeader(program, owner)) {
        return {};
    }
    UniqueFd module = OpenWithoutWaiting(path.c_str());
    struct stat status {};
    if (!module.Valid() || fstat(module.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        !OwnedByInstallation(status, owner) || status.st_size < off_t{sizeof(ElfW(Ehdr))} ||
        status.st_size > kLargestModule || !FoldersAboveKeptByInstallation(module.Get(), owner)) {
        return {};
    }
    ElfW(Ehdr) header{};
    const auto length = static_cast<std::uint64_t>(status.st_size);
    if (!ReadAt(module.Get(), &header, sizeof header, 0) || !IsSharedObjectFor(header, program) ||
        !HeadersAndSegmentsWithin(module.Get(), header, length)) {
        return {};
    }
    return module;
}

std::string CheckedModulePath(const UniqueFd& module) {
    return "/proc/self/fd/" + std::to_string(module.Get());
}
