// What mutter's fired watches mean to the idle host. Its idle watch fires each time the user
// has been away for the idle time; a user-active watch fires once, on the first input after it
// was added, and then is gone, so one is added after each idle period.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/idle_source.h"

class MutterWatches {
public:
    using WatchId = std::uint32_t;

    // addUserActiveWatch asks mutter for a user-active watch; UserActiveWatchAdded follows
    // with its id.
    MutterWatches(WatchId idleWatch, IdleObserver& observer,
                  std::function<void()> addUserActiveWatch);

    void UserActiveWatchAdded(WatchId id);
    // WatchFired(id): tells the observer what it means.
    void Fired(WatchId id);
    // The user-active watch that is still to fire, or 0.
    WatchId PendingUserActiveWatch() const { return m_userActiveWatch; }

private:
    WatchId m_idleWatch;
    IdleObserver& m_observer;
    std::function<void()> m_addUserActiveWatch;
    WatchId m_userActiveWatch = 0;
    bool m_away = false;
};
