// Which of the rooms' idle sources the idle host listens to.
#pragma once

#include <chrono>
#include <memory>

#include "platform/idle_source.h"

// The first source the session offers, best first: on a Wayland compositor its own idle
// notification; on GNOME mutter's idle monitor; on X11 the server's idle time. Null when none
// is offered.
std::unique_ptr<IdleSource> OpenIdleSource(std::chrono::milliseconds idleTime,
                                           IdleObserver& observer);
