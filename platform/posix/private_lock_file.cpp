/*
 * Opens or creates the lock file, then judges the opened descriptor itself, so that renaming the
 * path meanwhile cannot change the answer.
 */
#include "platform/posix/private_lock_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

UniqueFd OpenPrivateLockFile(int folder, const char* fileName) {
    UniqueFd file(openat(folder, fileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                         0600));
    struct stat status {};
    if (!file.Valid() || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != geteuid() || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        // Returning here also closes a descriptor that failed the checks.
        return {};
    }
    return file;
}
