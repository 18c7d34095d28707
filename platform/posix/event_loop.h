// The one loop of a program that waits on the desktop (the idle host): readable descriptors,
// timers, child processes and the termination signals, each a watch whose callback runs on
// the loop's thread. GLib's default main loop stands behind it (platform/posix), so that the
// session bus, served through GDBus, is served by the same loop.
#pragma once

#include <chrono>
#include <functional>

#include <sys/types.h>

struct LoopSource;

// One watch on the loop; destroying it (or assigning another) removes it. A watch that
// fires once stays harmless to destroy after it has fired.
class LoopWatch {
public:
    LoopWatch() = default;
    explicit LoopWatch(LoopSource* source) : m_source(source) {}
    LoopWatch(const LoopWatch&) = delete;
    LoopWatch& operator=(const LoopWatch&) = delete;
    LoopWatch(LoopWatch&& other) noexcept;
    LoopWatch& operator=(LoopWatch&& other) noexcept;
    ~LoopWatch();

private:
    LoopSource* m_source = nullptr;
};

// A connection whose library reads ahead into a queue of its own (Xlib, libwayland): onEvents
// runs whenever fd is readable, has hung up or failed, and whenever eventsQueued, asked before
// each wait, says that events wait in the library's queue already.
LoopWatch WatchConnection(int fd, std::function<bool()> eventsQueued,
                          std::function<void()> onEvents);
// onTimeout runs once, delay from now.
LoopWatch WatchTimeout(std::chrono::milliseconds delay, std::function<void()> onTimeout);
// onExit runs once the child process pid of this process has ended, with its wait status;
// the child is reaped.
LoopWatch WatchChildExit(pid_t pid, std::function<void(int waitStatus)> onExit);
// onSignal runs on each SIGTERM, SIGINT or SIGHUP, which then no longer end the process.
LoopWatch WatchTerminationSignals(std::function<void()> onSignal);

// Runs the loop until QuitLoop.
void RunLoop();
void QuitLoop();
