/*
 * Runs a show on one thread as a repeated wait, check and draw. Each wait's events are judged
 * before the surfaces ready for a frame are drawn. The scene and the pointer's start persist
 * between passes, so slow motion adds up over many waits.
 */
#include "display/show_loop.h"

#include "platform/input_rules.h"
#include "platform/posix/rasterizer_threads.h"
#include "platform/posix/termination_signal.h"

ShowLoop::ShowLoop(ShowSurfaces& surfaces, TerminationSignal* termination,
                   std::optional<POINT> startPointerPos)
    : m_surfaces(surfaces), m_termination(termination), m_startPointerPos(startPointerPos) {}

ShowLoopEnd ShowLoop::Run() {
    const int signalFd = m_termination ? m_termination->Descriptor() : -1;
    for (;;) {
        if (m_termination && m_termination->Raised()) {
            return ShowLoopEnd::Stopped;
        }
        const ShowSurfaces::Events events = m_surfaces.WaitForFrames(signalFd);
        // Input goes first: a press and a loss reported by the same wait end the show as Input,
        // not Gone.
        if (EndedByInput(events)) {
            return ShowLoopEnd::Input;
        }
        if (events.gone) {
            return ShowLoopEnd::Gone;
        }
        DrawFrame(m_surfaces.ReadySurfaces());
    }
}

bool ShowLoop::EndedByInput(const ShowSurfaces::Events& events) {
    if (events.pressed) {
        return true;
    }
    for (const POINT& at : events.pointer) {
        // Measured from the start, or else from where the pointer first came into the show.
        if (!m_startPointerPos) {
            m_startPointerPos = at;
        } else if (MotionEndsShow(*m_startPointerPos, at.x, at.y)) {
            return true;
        }
    }
    return false;
}

void ShowLoop::DrawFrame(const std::vector<ShowSurface*>& surfaces) {
    // A wake-up with no surface ready leaves the pose unturned.
    if (surfaces.empty()) {
        return;
    }
    bool shown = false;
    for (ShowSurface* surface : surfaces) {
        if (surface->MakeCurrent()) {
            m_scene.ReshapeViews(surface->Viewports());
            m_scene.DrawPose();
            surface->Swap();
            shown = true;
        }
    }
    // Once per frame, not per surface: two ready surfaces still turn it one degree. It turns even
    // when no surface could be made current.
    AdvanceSpin(m_scene.SpinState);
    if (shown && !m_firstFrameShown) {
        m_firstFrameShown = true;
        if (DrawnByLlvmpipe()) {
            KeepRasterizerToOneProcessor();
        }
    }
}
