// What the session tells the idle host about starting a show, and what the idle host serves
// on the session bus: org.freedesktop.ScreenSaver, which video players call to hold the show
// back (Inhibit, UnInhibit) or to count as the user's activity (SimulateUserActivity), and
// which tells whether the show runs (GetActive, ActiveChanged). platform/session_bus/ stands
// behind it, with GDBus.
#pragma once

#include <memory>

class DesktopSessionObserver {
public:
    // The last program's inhibition has gone: withdrawn, or its program left the bus.
    virtual void InhibitionsEnded() = 0;
    // A program asked that it count as the user's activity.
    virtual void ActivitySimulated() = 0;

protected:
    ~DesktopSessionObserver() = default;
};

class DesktopSession {
public:
    virtual ~DesktopSession() = default;

    // True when a show may not start now: a program's inhibition; the session locked (logind's
    // LockedHint, or the desktop's own org.freedesktop.ScreenSaver active, where another
    // program serves it); GNOME's session inhibiting idle. Asks the buses, each for at most a
    // moment; whatever does not answer holds nothing back.
    virtual bool ShowHeldBack() = 0;
    // Whether the show runs, for GetActive and ActiveChanged.
    virtual void SetShowActive(bool active) = 0;
};

// The session bus and the system bus, as far as they exist: without a bus, nothing is served
// and nothing held back. The observer is told on the loop's thread (platform/event_loop.h).
std::unique_ptr<DesktopSession> ConnectDesktopSession(DesktopSessionObserver& observer);
