#include "platform/session_bus/mutter_watches.h"

#include <utility>

MutterWatches::MutterWatches(WatchId idleWatch, IdleObserver& observer,
                             std::function<void()> addUserActiveWatch)
    : m_idleWatch(idleWatch), m_observer(observer),
      m_addUserActiveWatch(std::move(addUserActiveWatch)) {}

void MutterWatches::UserActiveWatchAdded(WatchId id) {
    m_userActiveWatch = id;
}

void MutterWatches::Fired(WatchId id) {
    if (id == m_idleWatch) {
        if (m_away) {
            // The idle time starts again only on input: input came while the user-active watch
            // was being added, which then waits for the next. That watch stays the one to wait for.
            m_observer.UserActive();
        } else {
            m_away = true;
            m_addUserActiveWatch();
        }
        m_observer.UserIdle();
    } else if (id != 0 && id == m_userActiveWatch) {
        m_userActiveWatch = 0;
        m_away = false;
        m_observer.UserActive();
    }
}
