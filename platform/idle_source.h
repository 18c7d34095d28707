// Where the idle host learns that the user is away: the desktop's own idle notification, one
// source per kind of desktop. Each source tells its observer on the loop's thread
// (platform/event_loop.h), woken by the desktop, never by polling:
//
//   UserIdle    no input for the idle time (once per idle period);
//   UserActive  input again after UserIdle;
//   SessionEnded  the connection to the desktop has gone: the session is over.
//
// A source plugs in with a function `std::unique_ptr<IdleSource> Open...(idleTime, observer)`
// in its room (platform/x11/, platform/wayland/, platform/session_bus/) that gives null when
// the session does not offer it, and a line in OpenIdleSource's list (app/idle_source_choice.cpp).
// A source reports nothing from inside its opening function.
#pragma once

#include <chrono>
#include <memory>

class IdleObserver {
public:
    virtual void UserIdle() = 0;
    virtual void UserActive() = 0;
    virtual void SessionEnded() = 0;

protected:
    ~IdleObserver() = default;
};

// Reports to its observer while it lives.
class IdleSource {
public:
    virtual ~IdleSource() = default;
};
