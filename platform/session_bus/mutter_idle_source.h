// GNOME's idle time as an idle source: mutter's org.gnome.Mutter.IdleMonitor on the session bus,
// an idle watch for the idle time and, once it has fired, a user-active watch. GNOME's Wayland
// session offers no idle protocol to other programs.
#pragma once

#include <chrono>
#include <memory>

#include "platform/idle_source.h"

// Null when there is no session bus or no idle monitor on it.
std::unique_ptr<IdleSource> OpenMutterIdleSource(std::chrono::milliseconds idleTime,
                                                 IdleObserver& observer);
