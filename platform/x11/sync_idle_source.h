// The X server's idle time as an idle source: alarms on the SYNC extension's IDLETIME counter,
// which every device's input resets.
#pragma once

#include <chrono>
#include <memory>

#include "platform/idle_source.h"

// Null when no X display opens or it has no IDLETIME counter.
std::unique_ptr<IdleSource> OpenSyncIdleSource(std::chrono::milliseconds idleTime,
                                               IdleObserver& observer);
