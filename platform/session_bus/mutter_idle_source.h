// GNOME's idle time as an idle source: mutter's org.gnome.Mutter.IdleMonitor on the session
// bus, an idle watch at the idle time and, while the user is away, a user-active watch. Mutter
// holds its idle watches back while the session's own idle inhibitors stand, and offers no
// Wayland idle protocol to clients.
#pragma once

#include <chrono>
#include <memory>

#include "platform/idle_source.h"

// Null when there is no session bus or mutter's idle monitor is not on it.
std::unique_ptr<IdleSource> OpenMutterIdleSource(std::chrono::milliseconds idleTime,
                                                 IdleObserver& observer);
