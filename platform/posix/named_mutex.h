// A system-wide named marker that one process of this user's at a time can hold for one display.
// It vanishes with the process, however that ends (SIGKILL included), so a killed show never
// leaves it behind; taking it is one atomic step, so two shows started together never both run.
//
// Where it lives is fixed by the user id alone, never by the environment: a non-blocking
// exclusive flock on a lock file in a folder that only this user can reach, the runtime folder
// that the login manager makes (/run/user/<uid>), else /tmp/<name lower-cased>-<uid>. Nothing
// that another user made decides anything. When no such folder can be had, an abstract Unix
// socket named after the user and the display stands in (its holder checked to be this user),
// and standard error says so.
#pragma once

#include <string>

#include "platform/posix/unique_fd.h"

class NamedMutex {
public:
    enum class Outcome {
        Taken,         // this process holds it now
        HeldElsewhere, // another process of this user's holds it for that display
        Unavailable,   // nothing could guard (said on standard error)
    };

    // Tries to take the marker called name ("Velmora", say) for the display that display
    // identifies (platform/posix/display_identity.h; empty: no display), in one atomic step.
    Outcome Take(const char* name, const std::string& display);

private:
    UniqueFd m_guard;
};
