#include "platform/posix/child_process.h"

#include <cerrno>
#include <csignal>

#include <spawn.h>
#include <unistd.h>

namespace {
// Signals whose ignored or caught state a program of ours may have set, and which a program it
// starts expects at their defaults: a handler does not outlive exec, but ignoring does.
constexpr int kDefaultSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD, SIGQUIT};

// Owns the spawn attributes.
class SpawnAttributes {
public:
    SpawnAttributes() { m_ok = posix_spawnattr_init(&m_attributes) == 0; }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    ~SpawnAttributes() {
        if (m_ok) {
            posix_spawnattr_destroy(&m_attributes);
        }
    }

    bool Ok() const { return m_ok; }
    posix_spawnattr_t* Get() { return &m_attributes; }

private:
    posix_spawnattr_t m_attributes{};
    bool m_ok = false;
};
}  // namespace

pid_t StartProgram(const std::string& path, const std::vector<std::string>& argv) {
    SpawnAttributes attributes;
    if (!attributes.Ok()) {
        return -1;
    }
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : kDefaultSignals) {
        sigaddset(&defaults, signal);
    }
    posix_spawnattr_setsigmask(attributes.Get(), &none);
    posix_spawnattr_setsigdefault(attributes.Get(), &defaults);
    posix_spawnattr_setflags(attributes.Get(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> arguments;
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, path.c_str(), nullptr, attributes.Get(), arguments.data(), environ);
    if (failed != 0) {
        errno = failed;
        return -1;
    }
    return pid;
}
