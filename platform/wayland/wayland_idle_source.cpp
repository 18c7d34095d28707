#include "platform/wayland/wayland_idle_source.h"

#include <cstring>

#include <wayland-client.h>

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"
#include "platform/event_loop.h"
#include "platform/wayland/wayland_object.h"
#include "platform/wayland/wayland_probe.h"

namespace {
// One notification, of whichever protocol the compositor offers, for the first seat.
class WaylandIdleSource final : public IdleSource {
public:
    WaylandIdleSource(wl_display* display, IdleObserver& observer)
        : m_display(display), m_observer(observer) {
        m_registry.reset(wl_display_get_registry(display));
        wl_registry_add_listener(m_registry.get(), &kRegistryListener, this);
    }

    // False when the compositor offers no idle notification for a seat.
    bool Start(std::chrono::milliseconds idleTime) {
        if (wl_display_roundtrip(m_display) < 0 || !m_seat || (!m_notifier && !m_kdeIdle)) {
            return false;
        }
        const auto timeout = static_cast<std::uint32_t>(idleTime.count());
        if (m_notifier) {
            m_notification.reset(
                ext_idle_notifier_v1_get_idle_notification(m_notifier.get(), timeout, m_seat.get()));
            ext_idle_notification_v1_add_listener(m_notification.get(), &kNotificationListener, this);
        } else {
            m_kdeTimeout.reset(org_kde_kwin_idle_get_idle_timeout(m_kdeIdle.get(), m_seat.get(), timeout));
            org_kde_kwin_idle_timeout_add_listener(m_kdeTimeout.get(), &kKdeTimeoutListener, this);
        }
        if (wl_display_flush(m_display) < 0) {
            return false;
        }
        m_connection = WatchConnection(
            wl_display_get_fd(m_display), [this] { return EventsQueued(); },
            [this] { TakeEvents(); });
        return true;
    }

private:
    static const wl_registry_listener kRegistryListener;
    static const ext_idle_notification_v1_listener kNotificationListener;
    static const org_kde_kwin_idle_timeout_listener kKdeTimeoutListener;

    void Announced(std::uint32_t name, const char* interface) {
        auto bind = [&](const wl_interface& kind) {
            return wl_registry_bind(m_registry.get(), name, &kind, 1);
        };
        if (std::strcmp(interface, wl_seat_interface.name) == 0 && !m_seat) {
            m_seat.reset(static_cast<wl_seat*>(bind(wl_seat_interface)));
        } else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
            m_notifier.reset(static_cast<ext_idle_notifier_v1*>(bind(ext_idle_notifier_v1_interface)));
        } else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0) {
            m_kdeIdle.reset(static_cast<org_kde_kwin_idle*>(bind(org_kde_kwin_idle_interface)));
        }
    }

    // libwayland's queue first: before the loop waits, events read already are dispatched and
    // requests sent.
    bool EventsQueued() {
        if (m_lost) {
            return false;
        }
        if (wl_display_prepare_read(m_display) != 0) {
            return true;
        }
        wl_display_cancel_read(m_display);
        wl_display_flush(m_display);
        return false;
    }

    void TakeEvents() {
        if (wl_display_dispatch(m_display) < 0) {
            m_lost = true;
            m_connection = LoopWatch();
            m_observer.SessionEnded();
        }
    }

    wl_display* m_display;
    IdleObserver& m_observer;
    WaylandObject<wl_registry> m_registry{wl_registry_destroy};
    // Bound at version 1, which has no release request.
    WaylandObject<wl_seat> m_seat{wl_seat_destroy};
    WaylandObject<ext_idle_notifier_v1> m_notifier{ext_idle_notifier_v1_destroy};
    WaylandObject<org_kde_kwin_idle> m_kdeIdle{org_kde_kwin_idle_destroy};
    WaylandObject<ext_idle_notification_v1> m_notification{ext_idle_notification_v1_destroy};
    WaylandObject<org_kde_kwin_idle_timeout> m_kdeTimeout{org_kde_kwin_idle_timeout_release};
    LoopWatch m_connection;
    bool m_lost = false;
};

const wl_registry_listener WaylandIdleSource::kRegistryListener = {
    .global = [](void* data, wl_registry*, uint32_t name, const char* interface, uint32_t) {
        static_cast<WaylandIdleSource*>(data)->Announced(name, interface);
    },
    .global_remove = [](void*, wl_registry*, uint32_t) {},
};

const ext_idle_notification_v1_listener WaylandIdleSource::kNotificationListener = {
    .idled = [](void* data, ext_idle_notification_v1*) {
        static_cast<WaylandIdleSource*>(data)->m_observer.UserIdle();
    },
    .resumed = [](void* data, ext_idle_notification_v1*) {
        static_cast<WaylandIdleSource*>(data)->m_observer.UserActive();
    },
};

const org_kde_kwin_idle_timeout_listener WaylandIdleSource::kKdeTimeoutListener = {
    .idle = [](void* data, org_kde_kwin_idle_timeout*) {
        static_cast<WaylandIdleSource*>(data)->m_observer.UserIdle();
    },
    .resumed = [](void* data, org_kde_kwin_idle_timeout*) {
        static_cast<WaylandIdleSource*>(data)->m_observer.UserActive();
    },
};
}  // namespace

std::unique_ptr<IdleSource> OpenWaylandIdleSource(std::chrono::milliseconds idleTime,
                                                  IdleObserver& observer) {
    wl_display* display = ProbeWaylandDisplay();
    if (!display) {
        return nullptr;
    }
    auto source = std::make_unique<WaylandIdleSource>(display, observer);
    if (!source->Start(idleTime)) {
        return nullptr;
    }
    return source;
}
