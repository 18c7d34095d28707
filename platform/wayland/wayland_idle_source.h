// The Wayland compositor's own idle notification as an idle source, on a connection of its
// own: ext-idle-notify-v1 (sway 1.8 and later, KDE Plasma 5.27, Hyprland, river, labwc) where
// offered, else KDE's org_kde_kwin_idle (sway 1.7, Wayfire). The compositor holds both back
// while another client's idle inhibitor is on a visible surface (a video player's), as it holds
// back its own blanking.
#pragma once

#include <chrono>
#include <memory>

#include "platform/idle_source.h"

// Null when no compositor is named or answers, or it offers neither protocol or no seat.
std::unique_ptr<IdleSource> OpenWaylandIdleSource(std::chrono::milliseconds idleTime,
                                                  IdleObserver& observer);
