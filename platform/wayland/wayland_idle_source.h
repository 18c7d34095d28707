// The compositor's own idle notification as an idle source: ext-idle-notify-v1 (sway 1.8 and
// later, KDE Plasma 5.27, Hyprland, river, labwc) where offered, else KDE's org_kde_kwin_idle
// (sway 1.7, Wayfire). The compositor holds the notification back for its idle inhibitors
// (video players' zwp_idle_inhibit_manager_v1) itself.
#pragma once

#include <chrono>
#include <memory>

#include "platform/idle_source.h"

// Null when no compositor answers, or it offers neither protocol or no seat.
std::unique_ptr<IdleSource> OpenWaylandIdleSource(std::chrono::milliseconds idleTime,
                                                  IdleObserver& observer);
