// A system-wide named marker that one process of this user's at a time can hold. It vanishes
// with the process, however that ends (SIGKILL included), so a killed show never leaves it
// behind; taking it is one atomic step, so two shows started together never both run.
//
// It is a non-blocking exclusive flock on a lock file in a folder that only this user can
// reach: the runtime folder, else <temporary folder>/<name lower-cased>-<uid>. Nothing that
// another user made decides anything. When no such folder can be had, an abstract Unix socket
// named after the user stands in (its holder checked to be this user), and standard error says
// so.
#pragma once

#include "platform/posix/unique_fd.h"

class NamedMutex {
public:
    enum class Outcome {
        Taken,         // this process holds it now
        HeldElsewhere, // another process of this user's holds it
        Unavailable,   // nothing could guard (said on standard error)
    };

    // Tries to take the marker called name in one atomic step.
    Outcome Take(const char* name);

private:
    UniqueFd m_guard;
};
