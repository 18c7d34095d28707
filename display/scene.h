// The scene of the show: one 10 × 10 square carrying the picture's texture, seen in perspective
// from the origin against black. Each frame turns it one degree about its vertical axis and
// swings it away and back twice per turn, its nearer edge always at z = −5.5.
//
// A window over several monitors gets a viewport on each, and each frame draws the square in
// every one of them in the same pose, so that each monitor shows what a single screen shows.
//
// Lifecycle: InitScene once with a GL context current, Scene::ReshapeView (or ReshapeViews) for
// each window size, then Scene::DrawFrame (or DrawPose and AdvanceSpin) and the caller's own
// buffer swap for every frame.
#pragma once

#include <vector>

#include "display/texture_builder.h"
#include "platform/viewport.h"

struct SpinRecord {
    float angle;      // degrees about the y axis for the next frame, kept within [0, 360)
    float swingSign;  // +1 while the angle is below 180, −1 from 180 on
    float squareZ;    // z of the square's centre for the next frame
};

// The step after each frame: one degree further, and the swing that keeps the nearer edge at
// z = −5.5. Frame k is drawn at angle k (mod 360) and z = −5.5 − 5 × |sin k°|.
void AdvanceSpin(SpinRecord& spin);

// Renderer state, and the texture, built beforehand, uploaded and then given back.
void InitScene(TextureImage texture);

// The window's buffers cleared and the clear handed to the renderer at once, so that llvmpipe's
// rasterizer threads touch the buffers' new pages while this thread goes on (else the first
// frame's drawing does, more slowly than the next frame's). Nothing is shown. The GLUT window's
// own: EglContext does the same for each window surface it makes.
void ClearBuffersAhead();

// The renderer made ready for the first frame, right after its context and window surface are
// made: the scene's state, a 1 × 1 texture of the picture's format and one pose drawn into a
// 1 × 1 viewport of the back buffer, not shown, so that the renderer builds its code for that
// state now (llvmpipe compiles it on the first draw), while the picture still loads. InitScene
// and a reshape follow as ever.
void WarmRenderer();

// True when Mesa's llvmpipe draws the current context (its rasterizer threads are the process's
// own, on the processors); false with no context current.
bool DrawnByLlvmpipe();

// One run's scene: the pose of the next frame and where each frame draws a whole scene. Owned
// by whoever draws the frames (the show's loop), never shared between runs or threads.
class Scene {
public:
    // A viewport of the window's size under a fixed 90° frustum.
    void ReshapeView(int width, int height);

    // The same with a whole scene in each of these viewports (at least one), each stretched to
    // its own proportions like a window of its size.
    void ReshapeViews(const std::vector<Viewport>& viewports);

    // Draws SpinState's pose into every viewport, in the current context's back buffer; no
    // swap.
    void DrawPose() const;

    // Draws one frame, as DrawPose does, and advances SpinState once.
    void DrawFrame();

    // Only the frames change it.
    SpinRecord SpinState{0.0f, 1.0f, -5.5f};

private:
    // With one, the frame leaves the viewport that the reshape set as it is.
    std::vector<Viewport> m_viewports;
};

// The textured square, in model coordinates.
void DrawImageQuad();
