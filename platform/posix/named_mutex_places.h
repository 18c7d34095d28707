// The places where the named marker can live, tried in order by NamedMutex::Take.
#pragma once

#include <string>
#include <vector>

#include "platform/posix/unique_fd.h"

enum class PlaceOutcome {
    Taken,         // held now through the descriptor
    HeldElsewhere, // another process of this user's holds it here
    Unusable,      // this place cannot decide: try the next
};

// The marker's own name, for one program and one display: "<name>-<display>", or name alone
// with no display. A display's text that a file name cannot hold, or too long for a socket's
// name, is replaced by a digest of it, so that no two displays share a marker.
std::string MarkerName(const char* name, const std::string& display);

// The folders a lock file may live in, best first, fixed by the user id: the login manager's
// runtime folder, then /tmp/<name lower-cased>-<uid> (created when missing).
struct GuardFolder {
    std::string path;
    bool create;
};
std::vector<GuardFolder> GuardFolders(const char* name);

// The folder opened, when it is a real folder (no symbolic link) that this user owns and that
// no one else may enter; else an invalid descriptor.
UniqueFd OpenPrivateFolder(const GuardFolder& folder);

// A non-blocking exclusive flock on <marker>.lock in the open private folder. The file must be a
// regular file of this user's with no access for others, or the place is unusable.
PlaceOutcome LockFileIn(int folder, const std::string& marker, UniqueFd& held);

// The last resort, needing no file: an abstract Unix socket called <marker>-<uid> in this
// network namespace. Held elsewhere only when its holder is this user; a name someone else sits
// on is unusable.
PlaceOutcome BindUserSocket(const std::string& marker, UniqueFd& held);
