#include "platform/posix/named_mutex.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

std::string LockPath(const char* name) {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDir && *runtimeDir) {
        return std::string(runtimeDir) + "/" + name + ".lock";
    }
    return "/tmp/" + std::string(name) + "-" + std::to_string(getuid()) + ".lock";
}

int OpenLockFile(const std::string& path) {
    return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

}  // namespace

NamedMutex::NamedMutex(NamedMutex&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

NamedMutex& NamedMutex::operator=(NamedMutex&& other) noexcept {
    std::swap(m_fd, other.m_fd);
    return *this;
}

NamedMutex::~NamedMutex() {
    if (m_fd >= 0) {
        close(m_fd);
    }
}

NamedMutex::Outcome NamedMutex::Take(const char* name) {
    const int fd = OpenLockFile(LockPath(name));
    if (fd < 0) {
        return Outcome::Unavailable;
    }
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        return held ? Outcome::HeldElsewhere : Outcome::Unavailable;
    }
    if (m_fd >= 0) {
        close(m_fd);
    }
    m_fd = fd;
    return Outcome::Taken;
}
