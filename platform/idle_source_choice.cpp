#include "platform/idle_source.h"

#include "platform/session_bus/mutter_idle_source.h"
#include "platform/wayland/wayland_idle_source.h"
#include "platform/wayland/wayland_probe.h"
#include "platform/x11/sync_idle_source.h"

std::unique_ptr<IdleSource> OpenIdleSource(std::chrono::milliseconds idleTime,
                                           IdleObserver& observer) {
    if (WaylandCompositorNamed()) {
        // Xwayland's idle time counts only the input of X clients: never the session's.
        if (auto source = OpenWaylandIdleSource(idleTime, observer)) {
            return source;
        }
        // GNOME offers no idle protocol: its idle monitor is on the session bus.
        return OpenMutterIdleSource(idleTime, observer);
    }
    return OpenSyncIdleSource(idleTime, observer);
}
