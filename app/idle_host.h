// The idle host's rules (velmora --idle): the show starts once the user has been away for the
// idle time, and after it ends the host waits for the next idle period; an inhibition or a
// locked session holds the show back; after --lock-after the show ends and the lock command
// runs, and the next show waits until it has ended.
//
// The rules are told what happens (the desktop's idle notifications, the ends of the show and
// of the lock command, their one timer, the session bus's callers, the termination signals)
// and act through IdleHostActions, so that they are tested without a desktop.
#pragma once

#include <chrono>

#include "app/idle_host_options.h"

class IdleHostActions {
public:
    using Clock = std::chrono::steady_clock;

    virtual Clock::time_point Now() = 0;
    // True when something of the desktop's holds the show back now: a program's inhibition,
    // a locked session, the session's own idle inhibitors.
    virtual bool ShowHeldBack() = 0;
    // True when a picture is stored; read afresh on each call.
    virtual bool PictureStored() = 0;
    virtual void SayNothingStored() = 0;
    // Starts the show; false when it could not be started (said on standard error).
    virtual bool StartShow() = 0;
    // Asks the running show to end (SIGTERM); ShowEnded follows.
    virtual void EndShow() = 0;
    // Starts the lock command; false when it could not be started.
    virtual bool StartLock() = 0;
    // Arms the one timer, in place of any armed before: TimerFired after delay.
    virtual void SetTimer(std::chrono::milliseconds delay) = 0;
    virtual void CancelTimer() = 0;
    // Whether a show is running, as the session bus's callers are told.
    virtual void ShowActive(bool active) = 0;
    // Ends the host's loop.
    virtual void Quit() = 0;

protected:
    ~IdleHostActions() = default;
};

class IdleHost {
public:
    // The idle period counts from now until the first input.
    IdleHost(const IdleHostOptions& options, IdleHostActions& actions);

    // The desktop: the user has been away for the idle time since the last input, or is back.
    void UserIdle();
    void UserActive();
    // A program asked to count as the user's activity (SimulateUserActivity).
    void ActivitySimulated();
    // The last inhibition has gone: the idle period counts from now.
    void InhibitionsEnded();

    void TimerFired();
    void ShowEnded();
    void LockEnded();
    // SIGTERM, or the desktop's session has ended: the show ends, then the host. A second one
    // does not wait for the show. A running lock command is left alone.
    void Terminate();

private:
    enum class Phase {
        Waiting,            // for the user to be away
        Counting,           // away: the timer ends the idle period, or looks again at what held the show back
        Showing,            // the timer, when armed, is the lock's
        EndingForActivity,  // asked to end by a simulated activity; the idle period counts anew
        EndingForLock,      // asked to end; the lock command follows
        Locking,            // the lock command runs
        Ending,             // asked to end; then the host ends
    };

    void CountOrShow();
    void Count(std::chrono::milliseconds remaining);
    void TryShow();
    void ShowGone();

    IdleHostOptions m_options;
    IdleHostActions& m_actions;
    Phase m_phase = Phase::Waiting;
    // What the desktop last said: the user is away.
    bool m_userAway = false;
    // A program's simulated activity or the end of its inhibition: the idle period counts
    // from the later of this and the last input.
    IdleHostActions::Clock::time_point m_quietSince;
    bool m_saidNothingStored = false;
};
