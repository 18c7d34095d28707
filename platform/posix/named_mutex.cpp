#include "platform/posix/named_mutex.h"

#include <cerrno>
#include <cstdio>

#include "platform/posix/named_mutex_places.h"

namespace {
void Warn(const char* text) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, text);
}
}  // namespace

NamedMutex::Outcome NamedMutex::Take(const char* name) {
    for (const GuardFolder& folder : GuardFolders(name)) {
        const UniqueFd opened = OpenPrivateFolder(folder);
        if (!opened.Valid()) {
            continue;
        }
        switch (LockFileIn(opened.Get(), name, m_guard)) {
        case PlaceOutcome::Taken:
            return Outcome::Taken;
        case PlaceOutcome::HeldElsewhere:
            return Outcome::HeldElsewhere;
        case PlaceOutcome::Unusable:
            break;
        }
    }
    Warn("no private folder for the lock that keeps a second show from starting; "
         "a socket of this user's stands in");
    switch (BindUserSocket(name, m_guard)) {
    case PlaceOutcome::Taken:
        return Outcome::Taken;
    case PlaceOutcome::HeldElsewhere:
        return Outcome::HeldElsewhere;
    case PlaceOutcome::Unusable:
        break;
    }
    Warn("another user holds the socket too: nothing keeps a second show from starting");
    return Outcome::Unavailable;
}
