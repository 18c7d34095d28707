/*
 * Runs the show over one Wayland connection. The registry's announcements fill in the protocol
 * objects, the outputs and the seat; FollowOutputs then matches surfaces to outputs, and
 * WaitForFrames repeats that before each wait until there are frames to draw or something to tell.
 * Listeners run inside the dispatching calls and leave what they learn in m_events, which
 * WaitForFrames hands over and empties. ReadySurfaces afterwards gives the surfaces to draw, by
 * the same test that ended the wait. The deadline is armed during Open, disarmed while
 * WaitForFrames waits, and armed again when it returns.
 */
#include "platform/wayland/wayland_surfaces.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include <poll.h>

#include <wayland-client.h>

#include "platform/egl/egl_context.h"
#include "platform/wayland/compositor_answers.h"
#include "platform/wayland/wayland_output.h"
#include "platform/wayland/wayland_probe.h"

namespace {
using Clock = OutputSurface::Clock;

// A surface whose last frame has had no callback for this long is not waited for: its output
// is off, or the surface is hidden.
constexpr auto kStalledAfter = std::chrono::milliseconds(250);

// The versions the show uses of each global, at most.
constexpr std::uint32_t kCompositorVersion = 4;   // buffer scale from 3
constexpr std::uint32_t kLayerShellVersion = 3;
constexpr std::uint32_t kXdgShellVersion = 2;
constexpr std::uint32_t kOutputVersion = 4;       // name from 4
constexpr std::uint32_t kXdgOutputVersion = 3;
constexpr std::uint32_t kSeatVersion = 5;

// Binding a version above the offered one is a protocol error, hence the smaller of the two:
// wl_output offered at 2 is bound at 2, offered at 5 it is bound at kOutputVersion, 4.
template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
        std::uint32_t offered, std::uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}
}  // namespace

const wl_registry_listener WaylandSurfaces::kRegistryListener = {
    .global = [](void* data, wl_registry*, uint32_t name, const char* interface,
                 uint32_t version) {
        static_cast<WaylandSurfaces*>(data)->Announced(name, interface, version);
    },
    .global_remove = [](void* data, wl_registry*, uint32_t name) {
        static_cast<WaylandSurfaces*>(data)->Removed(name);
    },
};

// A shell that gets no pong may take the program for hung.
const xdg_wm_base_listener WaylandSurfaces::kXdgShellListener = {
    .ping = [](void*, xdg_wm_base* shell, uint32_t serial) { xdg_wm_base_pong(shell, serial); },
};

std::unique_ptr<ShowSurfaces> OpenWaylandShow(WaylandShowFailure& failure) {
    return WaylandSurfaces::Open(failure);
}

std::unique_ptr<WaylandSurfaces> WaylandSurfaces::Open(Failure& failure) {
    wl_display* display = ProbeWaylandDisplay();
    if (!display) {
        failure = Failure::NoCompositor;
        return nullptr;
    }
    // Plain new, as make_unique cannot reach the private constructor.
    std::unique_ptr<WaylandSurfaces> show(new WaylandSurfaces(display));
    // The round trips in Start block without a timeout of their own, so the deadline is what
    // bounds them.
    show->m_deadline.Arm();
    const bool started = show->Start(failure);
    show->m_deadline.Disarm();
    // Whatever failed past the deadline failed for the compositor's silence.
    if (show->m_deadline.Passed()) {
        failure = Failure::NoCompositor;
        return nullptr;
    }
    return started ? std::move(show) : nullptr;
}

bool WaylandSurfaces::Start(Failure& failure) {
    // The first round trip gives the globals, the second what the outputs and the seat say.
    if (wl_display_roundtrip(m_display) < 0 || wl_display_roundtrip(m_display) < 0) {
        failure = Failure::NoCompositor;
        return false;
    }
    // Only the compositor and one of the two shells are required. The viewporter, the fractional
    // scale, xdg-output, the seat and even an output may be absent at the start.
    if (!m_compositor || (!m_layerShell && !m_xdgShell)) {
        failure = Failure::NoShell;
        return false;
    }
    m_egl = EglContext::Open(m_display);
    if (!m_egl || !m_egl->MakeCurrent(EGL_NO_SURFACE)) {
        failure = Failure::NoGl;
        return false;
    }
    m_largestBuffer = m_egl->LargestSurfaceSide();
    return true;
}

// Only asks for the registry; the globals are announced during Start's first round trip.
WaylandSurfaces::WaylandSurfaces(wl_display* display)
    : m_display(display), m_deadline(display), m_answers(display) {
    m_registry.reset(wl_display_get_registry(display));
    wl_registry_add_listener(m_registry.get(), &kRegistryListener, this);
}

// The surfaces go first, as they use both the context and the outputs. The connection outlives
// this object, so closing it cannot be relied on to take the surfaces off the screen: the flush
// sends the requests that do.
WaylandSurfaces::~WaylandSurfaces() {
    m_deadline.Arm();
    m_surfaces.clear();
    m_egl.reset();
    m_outputs.clear();
    m_seat.reset();
    wl_display_flush(m_display);
}

// Globals come in whatever order the compositor chooses, so nothing here may count on another
// being there already. An interface that matches no branch is left unbound.
void WaylandSurfaces::Announced(std::uint32_t name, const char* interface, std::uint32_t version) {
    wl_registry* registry = m_registry.get();
    if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
        m_compositor.reset(Bind<wl_compositor>(registry, name, wl_compositor_interface, version,
                                               kCompositorVersion));
    } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
        // Its destroy request came with version 3: before, only the proxy can go.
        m_layerShell.reset(
            Bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, version,
                                      kLayerShellVersion),
            version >= kLayerShellVersion ? zwlr_layer_shell_v1_destroy
                                          : [](zwlr_layer_shell_v1* shell) {
                                                wl_proxy_destroy(reinterpret_cast<wl_proxy*>(shell));
                                            });
    } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
        m_xdgShell.reset(
            Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, kXdgShellVersion));
        xdg_wm_base_add_listener(m_xdgShell.get(), &kXdgShellListener, this);
    } else if (std::strcmp(interface, wp_viewporter_interface.name) == 0) {
        m_viewporter.reset(Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1));
    } else if (std::strcmp(interface, wp_fractional_scale_manager_v1_interface.name) == 0) {
        m_fractionalScale.reset(Bind<wp_fractional_scale_manager_v1>(
            registry, name, wp_fractional_scale_manager_v1_interface, version, 1));
    } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
        m_xdgOutputs.reset(Bind<zxdg_output_manager_v1>(
            registry, name, zxdg_output_manager_v1_interface, version, kXdgOutputVersion));
        // Outputs announced before the manager get it here; those announced later are given it
        // when they are made.
        for (const auto& output : m_outputs) {
            output->UseXdgOutputs(m_xdgOutputs.get());
        }
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !m_seat) {
        // The seat must know the version really bound, not the one offered, to choose how its
        // objects are ended. Only the first seat announced is used, since m_seat is set from then
        // on.
        const std::uint32_t bound = std::min(version, kSeatVersion);
        m_seat = std::make_unique<WaylandSeat>(
            Bind<wl_seat>(registry, name, wl_seat_interface, version, kSeatVersion), bound, static_cast<WaylandSeat::Sink&>(*this));
    } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
        const std::uint32_t bound = std::min(version, kOutputVersion);
        m_outputs.push_back(std::make_unique<WaylandOutput>(
            name, Bind<wl_output>(registry, name, wl_output_interface, version, kOutputVersion),
            bound, m_xdgOutputs.get()));
    }
}

// The name may be that of any global; one that belongs to no output changes nothing.
void WaylandSurfaces::Removed(std::uint32_t name) {
    const auto output = std::find_if(m_outputs.begin(), m_outputs.end(),
                                     [name](const auto& o) { return o->GlobalName() == name; });
    if (output == m_outputs.end()) {
        return;
    }
    // The surface first: it lies on the output.
    m_surfaces.remove_if([&](const std::unique_ptr<OutputSurface>& surface) {
        if (&surface->Output() != output->get()) {
            return false;
        }
        // Done while the surface still exists: returning true lets the list destroy it.
        if (m_seat) {
            m_seat->Forget(surface->Surface());
        }
        return true;
    });
    m_outputs.erase(output);
    m_outputsChanged = true;
}

// Works in two passes. The first drops the surfaces that ended and notes their outputs by global
// name; the second goes through the outputs, updating the surfaces that remain and making those
// that are due. Closed is tested before Lost, so a surface that is both counts as closed and its
// output gets no other.
void WaylandSurfaces::FollowOutputs() {
    m_surfaces.remove_if([&](const std::unique_ptr<OutputSurface>& surface) {
        if (surface->Closed()) {
            m_closedOn.push_back(surface->Output().GlobalName());
        } else if (surface->Lost()) {
            m_lostOn.push_back(surface->Output().GlobalName());
        } else {
            return false;
        }
        if (m_seat) {
            m_seat->Forget(surface->Surface());
        }
        return true;
    });
    // Protocols the compositor lacks are null here, but Start has made sure of the compositor and
    // at least one shell.
    const SurfaceShells shells{m_compositor.get(), m_layerShell.get(), m_xdgShell.get(),
                               m_viewporter.get(), m_fractionalScale.get()};
    for (const auto& output : m_outputs) {
        const auto surface =
            std::find_if(m_surfaces.begin(), m_surfaces.end(),
                         [&](const auto& s) { return &s->Output() == output.get(); });
        if (surface != m_surfaces.end()) {
            if (output->TakeChanged()) {
                (*surface)->OutputChanged();
                m_outputsChanged = true;
            }
            continue;
        }
        // Skipped before TakeChanged, so the change of an output not yet fully described stays
        // pending for the pass that makes its surface.
        if (!output->Described() || std::find(m_closedOn.begin(), m_closedOn.end(),
                                               output->GlobalName()) != m_closedOn.end()) {
            continue;
        }
        // An output whose surface was lost is as one taken away until it changes: then it may
        // take a buffer again, as a new output would.
        const bool changed = output->TakeChanged();
        m_outputsChanged = m_outputsChanged || changed;
        const auto lost = std::find(m_lostOn.begin(), m_lostOn.end(), output->GlobalName());
        // A change already pending when the loss is noted gives the output a new surface in this
        // same pass; without one the output is passed over on each call until it changes. Erasing
        // the entry makes it an ordinary output again.
        if (lost != m_lostOn.end()) {
            if (!changed) {
                continue;
            }
            m_lostOn.erase(lost);
        }
        m_surfaces.push_back(
            std::make_unique<OutputSurface>(shells, *output, *m_egl, m_largestBuffer));
    }
    // The exchange comes first so that the flag is cleared even when there is no seat.
    if (std::exchange(m_outputsChanged, false) && m_seat) {
        m_seat->HideCursorAgain();
    }
}

// Suppose one surface wants a frame and another, shown at 1000 ms, awaits its callback. At 1100 ms
// expectedUntil is 1250 and the answer is false; at 1250 the second no longer counts as expected,
// and the first may be drawn alone. A surface that neither wants a frame nor awaits a callback
// holds nobody back. If none wants a frame the answer is false, even with expectedUntil at its
// maximum.
bool WaylandSurfaces::FramesGathered(Clock::time_point now, Clock::time_point& expectedUntil) const {
    bool wanted = false;
    expectedUntil = Clock::time_point::max();
    for (const auto& surface : m_surfaces) {
        if (surface->WantsFrame()) {
            wanted = true;
        } else if (surface->AwaitingCallback() && surface->ShownAt() + kStalledAfter > now) {
            expectedUntil = std::min(expectedUntil, surface->ShownAt() + kStalledAfter);
        }
    }
    return wanted && expectedUntil == Clock::time_point::max();
}

// Each turn brings the surfaces up to date, looks for a reason to return, and only then sleeps in
// Dispatch. Events dispatched in one turn are thus seen at the top of the next, after the surfaces
// have followed the outputs.
ShowSurfaces::Events WaylandSurfaces::WaitForFrames(int otherFd) {
    // Here every wait has a timeout; the drawing until the next call waits inside EGL.
    m_deadline.Disarm();
    for (;;) {
        FollowOutputs();
        for (const auto& surface : m_surfaces) {
            if (surface->CloseAsked()) {
                m_events.pressed = true;
            }
        }
        // Tested before the frames, so input ends the wait even while surfaces are still expected
        // to call back.
        if (m_events.pressed || m_events.gone || !m_events.pointer.empty()) {
            break;
        }
        const Clock::time_point now = Clock::now();
        Clock::time_point expectedUntil;
        const bool gathered = FramesGathered(now, expectedUntil);
        if (gathered) {
            break;
        }
        m_answers.AskIfDue(now);
        // Until the first surface still expected counts as stalled, or the compositor's answer
        // is due, or else for an event.
        const Clock::time_point until = std::min(expectedUntil, m_answers.NextLook());
        // Rounded up, because a remainder of 0.4 ms cut to 0 would make the loop spin until the
        // time is reached. A time already past gives 0, which polls without sleeping.
        const int timeoutMs = std::max(
            0, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(until - now).count()));
        if (!Dispatch(otherFd, timeoutMs)) {
            break;
        }
        if (m_answers.Late(Clock::now())) {
            m_events.gone = true;
            break;
        }
    }
    m_deadline.Arm();
    // Leaves m_events empty, so each event is reported once.
    return std::exchange(m_events, Events{});
}

// Follows libwayland's reading protocol: prepare_read fails while events are queued, so these are
// dispatched first, and once it succeeds it must be matched by read_events or cancel_read. False
// tells WaitForFrames to return, either because the connection is gone or because otherFd is
// readable.
bool WaylandSurfaces::Dispatch(int otherFd, int timeoutMs) {
    while (wl_display_prepare_read(m_display) != 0) {
        if (wl_display_dispatch_pending(m_display) < 0) {
            m_events.gone = true;
            return false;
        }
    }
    // Sent before sleeping: the compositor cannot answer requests that still lie in the client's
    // buffer.
    wl_display_flush(m_display);
    pollfd fds[] = {{wl_display_get_fd(m_display), POLLIN, 0}, {otherFd, POLLIN, 0}};
    // With otherFd at -1 only the first entry is polled. A timeout or an interrupted poll cancels
    // the read below, and the caller's loop goes round again.
    const int ready = poll(fds, otherFd >= 0 ? 2 : 1, timeoutMs);
    if (ready > 0 && (fds[0].revents & POLLIN)) {
        if (wl_display_read_events(m_display) < 0) {
            m_events.gone = true;
            return false;
        }
    } else {
        wl_display_cancel_read(m_display);
    }
    // Looked at after the read, so events that arrived along with the hangup have been taken off
    // the socket.
    if ((fds[0].revents & (POLLERR | POLLHUP)) || wl_display_dispatch_pending(m_display) < 0) {
        m_events.gone = true;
        return false;
    }
    // The other descriptor asks the caller to look.
    return !(otherFd >= 0 && (fds[1].revents & POLLIN));
}

// Tests again with the present time instead of keeping a result from WaitForFrames. The pointers
// are borrowed from m_surfaces and hold until the next WaitForFrames, which may drop surfaces.
std::vector<ShowSurface*> WaylandSurfaces::ReadySurfaces() {
    std::vector<ShowSurface*> ready;
    Clock::time_point expectedUntil;
    if (!FramesGathered(Clock::now(), expectedUntil)) {
        return ready;
    }
    for (const auto& surface : m_surfaces) {
        if (surface->WantsFrame()) {
            ready.push_back(surface.get());
        }
    }
    return ready;
}

void WaylandSurfaces::Pressed() {
    m_events.pressed = true;
}

// Adds the output's place to the position on its surface: x 10.6 on an output at 1920 becomes
// 1931. A surface no longer in the list yields no event. Every motion adds an entry, in order,
// until WaitForFrames hands them over.
void WaylandSurfaces::PointerAt(wl_surface* surface, double x, double y) {
    for (const auto& s : m_surfaces) {
        if (s->Surface() == surface) {
            m_events.pointer.push_back({s->Output().X() + static_cast<LONG>(std::lround(x)),
                                        s->Output().Y() + static_cast<LONG>(std::lround(y))});
            return;
        }
    }
}
