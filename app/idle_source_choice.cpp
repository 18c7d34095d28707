#include "app/idle_source_choice.h"

#include "platform/session_bus/mutter_idle_source.h"
#include "platform/wayland/wayland_idle_source.h"
#include "platform/wayland/wayland_probe.h"
#include "platform/x11/sync_idle_source.h"

namespace {
using OpenSource = std::unique_ptr<IdleSource> (*)(std::chrono::milliseconds, IdleObserver&);

struct Choice {
    OpenSource open;
    bool underWayland;
};

// Best first.
constexpr Choice kChoices[] = {
    // ext-idle-notify-v1, else KDE's protocol: only where a compositor is named.
    {OpenWaylandIdleSource, true},
    // GNOME, whose mutter offers neither protocol; on X11 too.
    {OpenMutterIdleSource, true},
    // Xwayland's idle time counts only the input of X clients: never the session's.
    {OpenSyncIdleSource, false},
};
}  // namespace

std::unique_ptr<IdleSource> OpenIdleSource(std::chrono::milliseconds idleTime,
                                           IdleObserver& observer) {
    const bool wayland = WaylandCompositorNamed();
    for (const Choice& choice : kChoices) {
        if (wayland && !choice.underWayland) {
            continue;
        }
        if (auto source = choice.open(idleTime, observer)) {
            return source;
        }
    }
    return nullptr;
}
