// The show on a Wayland compositor, as the drawing loop sees it: a surface on every output,
// behind the loop's seam. What it is drawn with (the protocols, EGL) stays inside.
#pragma once

#include <memory>

#include "platform/show_surfaces.h"

enum class WaylandShowFailure {
    NoCompositor,  // none is named, or it does not answer within kCompositorAnswersWithin
    NoShell,       // it offers neither the layer shell nor the xdg shell
    NoGl,          // EGL cannot draw OpenGL on it
};

// Null when the show cannot be drawn there (failure says why); else with the OpenGL context
// current (on no surface yet), so that the scene can be set up before the first frame. The
// outputs get their surfaces on the first WaitForFrames, which also tells input (a key or a
// button that ends the show, or the compositor asking a surface to close; where the pointer
// was, in the logical space of all outputs) and a compositor that is lost or does not answer.
std::unique_ptr<ShowSurfaces> OpenWaylandShow(WaylandShowFailure& failure);
