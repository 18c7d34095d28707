/*
 * Asks a process group to stop, polls until its leader exits or the grace period runs out, and
 * takes the peak memory from the call that reaps it.
 */
#include "program_group.h"

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto kEndGrace = std::chrono::seconds(2);
constexpr auto kPollPause = std::chrono::microseconds(250);
}  // namespace

long EndGroupForPeakRss(pid_t child) {
    // A negative id signals the whole group, so the child must be its leader.
    kill(-child, SIGTERM);
    int status = 0;
    rusage usage{};
    const Clock::time_point asked = Clock::now();
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        if (Clock::now() - asked > kEndGrace) {
            kill(-child, SIGKILL);
            wait4(child, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(kPollPause);
    }
    return usage.ru_maxrss;
}
