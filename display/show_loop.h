// The drawing loop of every show: every frame draws the same pose of the scene on each surface
// that wants it, then turns the square one degree; the surfaces pace it. Once the first frame is
// shown, llvmpipe's rasterizer threads, which drew it on every processor, keep to one
// (KeepRasterizerToOneProcessor). It ends on the first key, button or pointer move of 6 pixels
// from where the pointer started, when nothing is left to draw on, or on a termination signal.
#pragma once

#include <optional>

#include "display/scene.h"
#include "platform/show_surfaces.h"

class TerminationSignal;

enum class ShowLoopEnd { Stopped, Input, Gone };

class ShowLoop {
public:
    // termination: null when the signals keep their default action. startPointerPos: where the
    // pointer was as the show started, in the surfaces' pointer space; none: where it is first
    // seen.
    ShowLoop(ShowSurfaces& surfaces, TerminationSignal* termination,
             std::optional<POINT> startPointerPos = std::nullopt);

    // With the scene set up (InitScene).
    ShowLoopEnd Run();

    // The pose the next frame is drawn in.
    const SpinRecord& Spin() const { return m_scene.SpinState; }

private:
    // True when the events end the show.
    bool EndedByInput(const ShowSurfaces::Events& events);
    void DrawFrame(const std::vector<ShowSurface*>& surfaces);

    ShowSurfaces& m_surfaces;
    TerminationSignal* m_termination;
    // The run's state: nothing of it outlives the loop or is seen by another thread.
    Scene m_scene;
    std::optional<POINT> m_startPointerPos;
    bool m_firstFrameShown = false;
};
