// The drawing loop of every show: every frame draws the same pose of the scene on each surface
// that wants it, then turns the square one degree; the surfaces pace it. It ends on the first
// key, button or pointer move of 6 pixels from where the pointer started, when nothing is left
// to draw on, or on a termination signal.
#pragma once

#include <optional>

#include "display/show_surfaces.h"

class TerminationSignal;

enum class ShowLoopEnd { Stopped, Input, Gone };

class ShowLoop {
public:
    // termination: null when the signals keep their default action. pointerStart: where the
    // pointer was as the show started, in the surfaces' pointer space; none: where it is first
    // seen.
    ShowLoop(ShowSurfaces& surfaces, TerminationSignal* termination,
             std::optional<POINT> pointerStart = std::nullopt);

    // With the scene set up (InitScene).
    ShowLoopEnd Run();

private:
    // True when the events end the show.
    bool EndedByInput(const ShowSurfaces::Events& events);
    void DrawFrame(const std::vector<ShowSurface*>& surfaces);

    ShowSurfaces& m_surfaces;
    TerminationSignal* m_termination;
    std::optional<POINT> m_pointerStart;
};
