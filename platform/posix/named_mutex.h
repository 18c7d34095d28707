// A system-wide named marker that one process at a time can hold: a non-blocking exclusive
// flock on a lock file in the user's runtime folder. The kernel drops it when the process ends,
// however it ends, so a killed show never leaves it behind.
#pragma once

class NamedMutex {
public:
    enum class Outcome {
        Taken,         // this process holds it now
        HeldElsewhere, // another process holds it
        Unavailable,   // the lock file could not be opened: nothing guards
    };

    NamedMutex() = default;
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;
    NamedMutex(NamedMutex&& other) noexcept;
    NamedMutex& operator=(NamedMutex&& other) noexcept;
    ~NamedMutex();

    // Tries to take the marker called name in one atomic step.
    Outcome Take(const char* name);

private:
    int m_fd = -1;
};
