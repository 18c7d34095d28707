/*
 * Turns a non-blocking flock into a verdict; the lock lasts while the descriptor stays open.
 */
#include <cerrno>
#include <string>

#include <sys/file.h>

#include "platform/posix/named_mutex_places.h"
#include "platform/posix/private_lock_file.h"

PlaceOutcome LockFileIn(int folder, const std::string& marker, UniqueFd& held) {
    const std::string fileName = marker + ".lock";
    UniqueFd file = OpenPrivateLockFile(folder, fileName.c_str());
    if (!file.Valid()) {
        return PlaceOutcome::Unusable;
    }
    while (flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        // Only EWOULDBLOCK proves a holder; ENOLCK, say, decides nothing.
        return errno == EWOULDBLOCK ? PlaceOutcome::HeldElsewhere : PlaceOutcome::Unusable;
    }
    // Reached only with the lock, so failures leave held untouched.
    held = std::move(file);
    return PlaceOutcome::Taken;
}
