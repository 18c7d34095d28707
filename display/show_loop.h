// The drawing loop of the shows that are not GLUT's: every frame draws the same pose of the
// scene on each surface that wants it, then turns the square one degree; the surfaces pace it.
// It ends on the first key, button or pointer move of 6 pixels from where the pointer was
// first seen, when nothing is left to draw on, or on a termination signal.
#pragma once

#include <optional>

#include "display/show_surfaces.h"

class TerminationSignal;

enum class ShowLoopEnd { Stopped, Input, Gone };

class ShowLoop {
public:
    // termination: null when the signals keep their default action.
    ShowLoop(ShowSurfaces& surfaces, TerminationSignal* termination);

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
