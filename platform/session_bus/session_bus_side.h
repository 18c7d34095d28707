// The room's two calls as the program reaches them: GIO and the libraries under it are loaded
// only by the idle host, from the module velmora-session-bus.so (session_bus_module.cpp), so
// that no other road maps them at its start (2 ms of every show's first frame).
#pragma once

#include <chrono>
#include <memory>

#include "platform/desktop_session.h"
#include "platform/idle_source.h"

struct SessionBusSide {
    std::unique_ptr<IdleSource> (*openMutterIdleSource)(std::chrono::milliseconds idleTime,
                                                         IdleObserver& observer);
    std::unique_ptr<DesktopSession> (*connectDesktopSession)(DesktopSessionObserver& observer);
};

// The module's one entry.
extern "C" const SessionBusSide* velmora_session_bus_side();
