#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/named_mutex_places.h"

PlaceOutcome LockFileIn(int folder, const char* name, UniqueFd& held) {
    const std::string fileName = std::string(name) + ".lock";
    UniqueFd file(openat(folder, fileName.c_str(),
                         O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    struct stat status {};
    if (!file.Valid() || fstat(file.Get(), &status) != 0) {
        return PlaceOutcome::Unusable;
    }
    if (!S_ISREG(status.st_mode) || status.st_uid != geteuid() ||
        (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return PlaceOutcome::Unusable;
    }
    while (flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        return errno == EWOULDBLOCK ? PlaceOutcome::HeldElsewhere : PlaceOutcome::Unusable;
    }
    held = std::move(file);
    return PlaceOutcome::Taken;
}
