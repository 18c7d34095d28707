/*
 * Reports when the user goes idle and comes back, over a Wayland connection of its own. The
 * factory at the end connects, and Start binds a seat and an idle protocol, asks for one
 * notification and hands the descriptor to the event loop. From then on the loop calls TakeEvents,
 * libwayland dispatches to the static listeners, and these call the observer. A connection error
 * stops the watch and is reported as the session's end.
 */
#include "platform/wayland/wayland_idle_source.h"

#include <cstdint>
#include <cstring>

#include <wayland-client.h>

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"
#include "platform/posix/event_loop.h"
#include "platform/wayland/wayland_object.h"
#include "platform/wayland/wayland_probe.h"

namespace {
struct DisplayCloser {
    void operator()(wl_display* display) const { wl_display_disconnect(display); }
};
using DisplayOwner = std::unique_ptr<wl_display, DisplayCloser>;

// Every version of both protocols and of the seat has what the source uses.
constexpr std::uint32_t kVersion = 1;

class WaylandIdleSource final : public IdleSource {
public:
    // Only queues the registry request; the globals are announced during Start's round trip. The
    // listeners keep this pointer, so the object must stay at one address.
    WaylandIdleSource(DisplayOwner display, IdleObserver& observer)
        : m_display(std::move(display)), m_observer(observer) {
        m_registry.reset(wl_display_get_registry(m_display.get()));
        wl_registry_add_listener(m_registry.get(), &kRegistryListener, this);
    }

    // False when the compositor offers no idle notification on a seat.
    bool Start(std::chrono::milliseconds idleTime) {
        // One round trip is enough: the compositor announces its globals before it answers the
        // sync, and Announced binds them as they come. Both protocols need a seat to watch.
        if (wl_display_roundtrip(m_display.get()) < 0 || !m_seat) {
            return false;
        }
        // Both protocols count in milliseconds, so five minutes goes out as 300000.
        const auto timeout = static_cast<std::uint32_t>(idleTime.count());
        // Where both protocols are offered, only the ext one is used, so the observer does not
        // hear of each change twice.
        if (m_notifier) {
            m_notification.reset(
                ext_idle_notifier_v1_get_idle_notification(m_notifier.get(), timeout, m_seat.get()));
            ext_idle_notification_v1_add_listener(m_notification.get(), &kNotificationListener, this);
        } else if (m_kdeIdle) {
            m_kdeTimeout.reset(org_kde_kwin_idle_get_idle_timeout(m_kdeIdle.get(), m_seat.get(), timeout));
            org_kde_kwin_idle_timeout_add_listener(m_kdeTimeout.get(), &kKdeTimeoutListener, this);
        } else {
            return false;
        }
        // The request goes out now; what the compositor says comes through the loop.
        wl_display_flush(m_display.get());
        // Set up last, so a Start that fails leaves no watch behind.
        m_readable = WatchConnection(
            wl_display_get_fd(m_display.get()), [this] { return EventsQueued(); },
            [this] { TakeEvents(); });
        return true;
    }

private:
    static const wl_registry_listener kRegistryListener;
    static const ext_idle_notification_v1_listener kNotificationListener;
    static const org_kde_kwin_idle_timeout_listener kKdeTimeoutListener;

    // Only stores what it binds, so the order of the announcements does not matter. The first seat
    // is kept and later ones are passed over: idleness is that of one seat.
    void Announced(std::uint32_t name, const char* interface) {
        const auto bind = [&](const wl_interface& kind) {
            return wl_registry_bind(m_registry.get(), name, &kind, kVersion);
        };
        if (!m_seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
            m_seat.reset(static_cast<wl_seat*>(bind(wl_seat_interface)));
        } else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
            m_notifier.reset(static_cast<ext_idle_notifier_v1*>(bind(ext_idle_notifier_v1_interface)));
        } else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0) {
            m_kdeIdle.reset(static_cast<org_kde_kwin_idle*>(bind(org_kde_kwin_idle_interface)));
        }
    }

    // The loop waits on the descriptor alone only when libwayland's queue is empty and every
    // request has gone out. The loop is this connection's one reader, so nothing is read into
    // the queue between this check and the wait.
    bool EventsQueued() {
        wl_display_flush(m_display.get());
        // Fails when events are already queued. The loop must then call TakeEvents without
        // waiting, as the descriptor may stay silent although there is work.
        if (wl_display_prepare_read(m_display.get()) != 0) {
            return true;
        }
        // A prepared read has to be either carried out or cancelled. This was only a check, and
        // TakeEvents prepares its own.
        wl_display_cancel_read(m_display.get());
        return false;
    }

    void TakeEvents() {
        wl_display* display = m_display.get();
        // With events queued already there is no read to prepare: they are dispatched first.
        if (wl_display_prepare_read(display) == 0) {
            // Uses up the prepared read even when it fails, so no cancel is needed; the failure
            // shows in the display's error below.
            wl_display_read_events(display);
        }
        wl_display_dispatch_pending(display);
        if (wl_display_get_error(display) != 0) {
            // The watch goes first: a broken connection's descriptor stays readable and would wake
            // the loop again and again.
            m_readable = LoopWatch();
            m_observer.SessionEnded();
        }
    }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // loop's watch ends before the objects its callbacks use, and the connection closes after
    // every proxy made on it.
    DisplayOwner m_display;
    IdleObserver& m_observer;
    WaylandObject<wl_registry> m_registry{wl_registry_destroy};
    WaylandObject<wl_seat> m_seat{wl_seat_destroy};
    WaylandObject<ext_idle_notifier_v1> m_notifier{ext_idle_notifier_v1_destroy};
    WaylandObject<ext_idle_notification_v1> m_notification{ext_idle_notification_v1_destroy};
    WaylandObject<org_kde_kwin_idle> m_kdeIdle{org_kde_kwin_idle_destroy};
    // Release, unlike a plain destroy, also tells the compositor to drop the timeout.
    WaylandObject<org_kde_kwin_idle_timeout> m_kdeTimeout{org_kde_kwin_idle_timeout_release};
    LoopWatch m_readable;
};

const wl_registry_listener WaylandIdleSource::kRegistryListener = {
    .global = [](void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t) {
        static_cast<WaylandIdleSource*>(data)->Announced(name, interface);
    },
    .global_remove = [](void*, wl_registry*, std::uint32_t) {},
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
    // Asked before connecting, because libwayland, given no name, falls back to a default socket
    // name.
    if (!WaylandCompositorNamed()) {
        return nullptr;
    }
    DisplayOwner display(wl_display_connect(nullptr));
    if (!display) {
        return nullptr;
    }
    auto source = std::make_unique<WaylandIdleSource>(std::move(display), observer);
    // On failure the source is destroyed here, which closes the connection with all that was bound
    // on it.
    if (!source->Start(idleTime)) {
        return nullptr;
    }
    return source;
}
