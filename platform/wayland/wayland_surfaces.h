// The show's surfaces on a Wayland compositor (opened through wayland_show.h): a surface on every output, coming and going with the
// outputs, all drawn with one EGL context, and the seat's input. The drawing loop waits here
// until the surfaces want their next frame: all of them together, so that each output shows the
// same frame, except those that have not called back for a while (an output that is off or
// hidden), which are drawn again only once they do.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "platform/show_surfaces.h"
#include "platform/wayland/compositor_answers.h"
#include "platform/wayland/wayland_show.h"
#include "platform/wayland/output_surface.h"
#include "platform/wayland/wayland_seat.h"
#include "platform/windows_types.h"
#include "xdg-output-unstable-v1-client-protocol.h"

class EglContext;
class WaylandOutput;
struct wl_display;

class WaylandSurfaces final : public ShowSurfaces, private WaylandSeat::Sink {
public:
    using Failure = WaylandShowFailure;
    // As OpenWaylandShow.
    static std::unique_ptr<WaylandSurfaces> Open(Failure& failure);

    WaylandSurfaces(const WaylandSurfaces&) = delete;
    WaylandSurfaces& operator=(const WaylandSurfaces&) = delete;
    ~WaylandSurfaces() override;

    // Waits until the surfaces want their next frame, input arrives, or otherFd (-1: none)
    // becomes readable; returns the events taken meanwhile. A compositor that has left a sync
    // unanswered for kCompositorAnswersWithin counts as gone, and so does one that held the
    // drawing of the last frame (inside EGL) for as long.
    Events WaitForFrames(int otherFd) override;

    // The surfaces that want the next frame now; empty while others are still expected.
    std::vector<ShowSurface*> ReadySurfaces() override;

private:
    explicit WaylandSurfaces(wl_display* display);
    // The globals, the outputs' descriptions and EGL; false when the show cannot be drawn.
    bool Start(Failure& failure);

    static const wl_registry_listener kRegistryListener;
    static const xdg_wm_base_listener kXdgShellListener;

    void Announced(std::uint32_t name, const char* interface, std::uint32_t version);
    void Removed(std::uint32_t name);
    // Surfaces for new outputs, none for those that went, scales kept up to date; the cursor
    // hidden again after any change.
    void FollowOutputs();
    // True when a surface wants a frame and no other is still expected to call back: each is
    // ready, or has waited longer than the stall time. expectedUntil: when the first of those
    // still expected will count as stalled (max when none is).
    bool FramesGathered(OutputSurface::Clock::time_point now,
                        OutputSurface::Clock::time_point& expectedUntil) const;
    bool Dispatch(int otherFd, int timeoutMs);

    void Pressed() override;
    void PointerAt(wl_surface* surface, double x, double y) override;

    wl_display* m_display;
    // Armed but while the show waits here: over the start, each frame's drawing and the end.
    ConnectionDeadline m_deadline;
    AnswerCheck m_answers;
    WaylandObject<wl_registry> m_registry{wl_registry_destroy};
    WaylandObject<wl_compositor> m_compositor{wl_compositor_destroy};
    WaylandObject<zwlr_layer_shell_v1> m_layerShell{zwlr_layer_shell_v1_destroy};
    WaylandObject<xdg_wm_base> m_xdgShell{xdg_wm_base_destroy};
    WaylandObject<wp_viewporter> m_viewporter{wp_viewporter_destroy};
    WaylandObject<wp_fractional_scale_manager_v1> m_fractionalScale{wp_fractional_scale_manager_v1_destroy};
    WaylandObject<zxdg_output_manager_v1> m_xdgOutputs{zxdg_output_manager_v1_destroy};
    std::unique_ptr<WaylandSeat> m_seat;
    std::list<std::unique_ptr<WaylandOutput>> m_outputs;
    std::unique_ptr<EglContext> m_egl;
    // Declared last, so that they go first: they draw with the context on the outputs.
    std::list<std::unique_ptr<OutputSurface>> m_surfaces;
    int m_largestBuffer = 0;   // the longest side of a buffer the context can draw
    // Outputs whose surface the compositor closed: they get no other.
    std::vector<std::uint32_t> m_closedOn;
    // Outputs whose surface was lost: they get another once they change.
    std::vector<std::uint32_t> m_lostOn;
    bool m_outputsChanged = false;   // an output came, went or changed since FollowOutputs
    Events m_events;
};
