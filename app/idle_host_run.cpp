/*
 * Joins the idle host's rules to the real desktop, event loop and child processes. Events from the
 * idle source, the desktop session, termination signals, the timer and child exits are passed to
 * m_host, which acts through the IdleHostActions overrides. RunIdleHost takes the guard, opens an
 * idle source and only then enters the loop, which Quit ends.
 */
#include "app/idle_host_run.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "app/idle_host.h"
#include "app/idle_source_choice.h"
#include "app/program_texts.h"
#include "app/saver_app.h"
#include "app/show_display.h"
#include "platform/desktop_session.h"
#include "platform/posix/event_loop.h"
#include "platform/idle_source.h"
#include "platform/posix/child_process.h"
#include "platform/posix/named_mutex.h"
#include "ui/settings_store.h"

namespace {
// Differs from the name that /s guards itself with, so that a running host does not keep its own
// show from starting.
constexpr const char* kIdleGuardName = "VelmoraIdle";
// The show is this very program as `velmora /s`: its own process, with the guard, picture,
// boxes, input rules and statuses of /s, while the host never loads a GL driver.
constexpr const char* kThisProgram = "/proc/self/exe";
constexpr const char* kShell = "/bin/sh";

void Say(const char* text) {
    std::fprintf(stderr, "velmora: %s\n", Translate(text));
}

// Takes the error by value: Translate or fprintf may change errno before strerror needs it.
void SayWithReason(const char* text, int error) {
    std::fprintf(stderr, "velmora: %s: %s\n", Translate(text), std::strerror(error));
}

// A program the host started, until it has ended.
struct Child {
    pid_t pid = -1;
    LoopWatch exit;
};

// The idle host's rules with the desktop, the loop and the programs it starts behind them.
class IdleHostRun final : public IdleHostActions, public IdleObserver, public DesktopSessionObserver {
public:
    // m_host's constructor calls Now() on this half-built object, which works because Now() reads
    // no member.
    IdleHostRun(CWinApp& app, const IdleHostOptions& options)
        : m_app(app), m_options(options), m_host(options, *this),
          m_signals(WatchTerminationSignals([this] { m_host.Terminate(); })),
          m_desktop(ConnectDesktopSession(*this)) {}

    // False when the desktop tells nothing of the user's idle time.
    bool OpenSource() {
        m_source = OpenIdleSource(m_options.idleTime, *this);
        return m_source != nullptr;
    }

    void UserIdle() override { m_host.UserIdle(); }
    void UserActive() override { m_host.UserActive(); }
    void SessionEnded() override { m_host.Terminate(); }

    void InhibitionsEnded() override { m_host.InhibitionsEnded(); }
    void ActivitySimulated() override { m_host.ActivitySimulated(); }

    Clock::time_point Now() override { return Clock::now(); }
    bool ShowHeldBack() override { return m_desktop->ShowHeldBack(); }

    bool PictureStored() override {
        CString path;
        ReadImagePath(m_app, path);
        return !path.empty();
    }

    void SayNothingStored() override { Say(kIdleNothingStored); }

    bool StartShow() override {
        return Start(m_show, kThisProgram, {"velmora", "/s"}, kShowNotStarted,
                     [this] { m_host.ShowEnded(); });
    }

    void EndShow() override {
        // With pid -1, kill would signal every process the user may signal. The rules learn of the
        // show's end from its exit watch, not here.
        if (m_show.pid > 0) {
            kill(m_show.pid, SIGTERM);
        }
    }

    bool StartLock() override {
        return Start(m_lock, kShell, {"sh", "-c", m_options.lockCommand}, kLockNotStarted,
                     [this] { m_host.LockEnded(); });
    }

    void SetTimer(std::chrono::milliseconds delay) override {
        // Assigning replaces the watch held before, so the single m_timer keeps to one timer.
        m_timer = WatchTimeout(delay, [this] { m_host.TimerFired(); });
    }

    void CancelTimer() override { m_timer = LoopWatch(); }
    void ShowActive(bool active) override { m_desktop->SetShowActive(active); }
    void Quit() override { QuitLoop(); }

private:
    bool Start(Child& child, const char* path, const std::vector<std::string>& argv,
               const char* failure, std::function<void()> onEnd) {
        const pid_t pid = StartProgram(path, argv);
        if (pid < 0) {
            SayWithReason(failure, errno);
            return false;
        }
        child.pid = pid;
        child.exit = WatchChildExit(pid, [&child, onEnd = std::move(onEnd)](int) {
            // Reset before onEnd, which may start the next show in this same Child: ShowEnded can
            // reach StartShow through CountOrShow, and a later reset would wipe the new pid.
            child.pid = -1;
            onEnd();
        });
        return true;
    }

    CWinApp& m_app;
    IdleHostOptions m_options;
    // Declared before the watches and sources that call it, so it is built before them and
    // destroyed after them.
    IdleHost m_host;
    LoopWatch m_signals;
    std::unique_ptr<DesktopSession> m_desktop;
    std::unique_ptr<IdleSource> m_source;
    Child m_show;
    Child m_lock;
    LoopWatch m_timer;
};
}  // namespace

int RunIdleHost(CWinApp& app, const IdleHostOptions& options) {
    NamedMutex guard;
    // The guard is a local, held until this function returns and so throughout the loop. Only
    // HeldElsewhere stops the run; any other outcome goes on.
    if (guard.Take(kIdleGuardName, ShowDisplayIdentity()) == NamedMutex::Outcome::HeldElsewhere) {
        Say(kIdleHostRunning);
        return ExitDone;
    }
    IdleHostRun run(app, options);
    if (!run.OpenSource()) {
        Say(kNoIdleSource);
        return ExitCouldNotRun;
    }
    RunLoop();
    return ExitDone;
}
