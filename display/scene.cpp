#include "display/scene.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <GL/gl.h>

#include "display/texture_builder.h"

namespace {
constexpr double kPi = 3.1415926535;
constexpr double kSwing = 5.0;         // how far the square swings back at its farthest
constexpr double kNearestZ = -5.5;     // half a unit beyond the near plane
constexpr float kHalfSquare = 5.0f;
}  // namespace

void AdvanceSpin(SpinRecord& spin) {
    // Kept below 360, the same pose, so that a float never stops counting the degrees.
    spin.angle += 1.0f;
    if (spin.angle >= 360.0f) {
        spin.angle -= 360.0f;
    }
    const int halfTurns = static_cast<int>(spin.angle) / 180;
    spin.swingSign = halfTurns % 2 == 0 ? 1.0f : -1.0f;
    spin.squareZ = static_cast<float>(
        kNearestZ - std::sin(spin.angle * kPi * (1.0 / 180)) * spin.swingSign * kSwing);
}

namespace {
void SetSceneState() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
}

// The square in the given pose, into every viewport (with one, into the viewport the reshape
// set); no clear, no swap.
void DrawSquare(const SpinRecord& spin, const std::vector<Viewport>& viewports) {
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, spin.squareZ);
    glRotatef(spin.angle, 0.0f, 1.0f, 0.0f);
    glColor3f(1.0f, 1.0f, 1.0f);
    if (viewports.size() > 1) {
        // The same pose in each: the projection is the same whatever a viewport's size.
        for (const Viewport& v : viewports) {
            glViewport(v.x, v.y, v.width, v.height);
            DrawImageQuad();
        }
    } else {
        DrawImageQuad();
    }
    glPopMatrix();
}

}  // namespace

void ClearBuffersAhead() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();
}

void WarmRenderer() {
    SetSceneState();
    const BYTE black[3] = {};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, black);
    // One pixel's worth of drawing: the code is built for the state, whatever the viewport.
    Scene scene;
    scene.ReshapeView(1, 1);
    DrawSquare(scene.SpinState, {});
    glFlush();
}

bool DrawnByLlvmpipe() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && std::strncmp(renderer, "llvmpipe", 8) == 0;
}

void InitScene(TextureImage texture) {
    SetSceneState();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, texture.side, texture.side, 0, GL_RGB,
                 GL_UNSIGNED_BYTE, texture.texels.get());
    // The renderer holds its own copy from here on: the texels go as this returns.
}

void Scene::ReshapeView(int width, int height) {
    ReshapeViews({{0, 0, width, height}});
}

void Scene::ReshapeViews(const std::vector<Viewport>& viewports) {
    m_viewports = viewports;
    const Viewport& first = viewports.front();
    glViewport(first.x, first.y, first.width, first.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-5.0, 5.0, -5.0, 5.0, 5.0, 500.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void DrawImageQuad() {
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-kHalfSquare, -kHalfSquare, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-kHalfSquare, kHalfSquare, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(kHalfSquare, kHalfSquare, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(kHalfSquare, -kHalfSquare, 0.0f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

void Scene::DrawPose() const {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawSquare(SpinState, m_viewports);
    glFlush();
}

void Scene::DrawFrame() {
    DrawPose();
    AdvanceSpin(SpinState);
}
