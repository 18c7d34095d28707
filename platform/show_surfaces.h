// The seam between the drawing loop of every show and what it draws on: the full-screen GLUT
// window, a host's window, or a surface on each output of a Wayland compositor. Events come in (input, the surfaces'
// sizes and outputs, the end of what is drawn on); frames go out, one swap per surface.
#pragma once

#include <vector>

#include "platform/viewport.h"
#include "platform/windows_types.h"

class ShowSurface {
public:
    // Makes the surface the one drawn into, at its current size; false when it cannot be.
    virtual bool MakeCurrent() = 0;
    // Where in it a whole scene goes: one viewport for each monitor it shows on.
    virtual std::vector<Viewport> Viewports() const = 0;
    // Shows the frame drawn.
    virtual void Swap() = 0;

protected:
    ~ShowSurface() = default;
};

class ShowSurfaces {
public:
    struct Events {
        bool pressed = false;  // a key or a button that ends the show (InputEndsShow)
        bool gone = false;     // nothing is left to draw on
        std::vector<POINT> pointer;  // where the pointer was seen, in one space for all surfaces
    };
    virtual ~ShowSurfaces() = default;

    // Waits until surfaces want their next frame, or events arrive, or otherFd (-1: none)
    // becomes readable; gives the events that arrived meanwhile.
    virtual Events WaitForFrames(int otherFd) = 0;
    // The surfaces that want the next frame now, all drawn in the same pose. Valid until the
    // next WaitForFrames.
    virtual std::vector<ShowSurface*> ReadySurfaces() = 0;
};
