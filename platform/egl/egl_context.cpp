#include "platform/egl/egl_context.h"

#include <algorithm>
#include <vector>

#include <EGL/eglext.h>
#include <GL/gl.h>

namespace {
// The configurations that match, in EGL's order of preference.
std::vector<EGLConfig> MatchingConfigs(EGLDisplay display, const EGLint* attributes) {
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, nullptr, 0, &count) || count == 0) {
        return {};
    }
    std::vector<EGLConfig> configs(static_cast<size_t>(count));
    eglChooseConfig(display, attributes, configs.data(), count, &count);
    configs.resize(static_cast<size_t>(count));
    return configs;
}

// Of the configurations that match, the first of 8 bits a colour and no alpha channel: the
// scene clears to a transparent black, which the compositor would blend with what lies below,
// and deeper colours (10 bits) are not taken by every compositor.
EGLConfig OpaqueConfig(EGLDisplay display, const EGLint* attributes) {
    for (EGLConfig config : MatchingConfigs(display, attributes)) {
        EGLint alpha = -1, red = 0;
        eglGetConfigAttrib(display, config, EGL_ALPHA_SIZE, &alpha);
        eglGetConfigAttrib(display, config, EGL_RED_SIZE, &red);
        if (alpha == 0 && red == 8) {
            return config;
        }
    }
    return nullptr;
}

// Of the configurations that match, the first of the X window's visual: no other can draw
// into it.
EGLConfig ConfigOfVisual(EGLDisplay display, const EGLint* attributes, unsigned long visual) {
    for (EGLConfig config : MatchingConfigs(display, attributes)) {
        EGLint id = 0;
        eglGetConfigAttrib(display, config, EGL_NATIVE_VISUAL_ID, &id);
        if (static_cast<unsigned long>(id) == visual) {
            return config;
        }
    }
    return nullptr;
}
}  // namespace

std::unique_ptr<EglContext> EglContext::Open(wl_display* wayland) {
    // The frame callbacks pace the drawing: a swap must never wait for an output, since one
    // that is off or hidden would hold every other one.
    return Open(EGL_PLATFORM_WAYLAND_KHR, wayland, 0, 0);
}

std::unique_ptr<EglContext> EglContext::Open(_XDisplay* x11, unsigned long visual) {
    // Where EGL can, each swap waits for the display's refresh.
    return Open(EGL_PLATFORM_X11_KHR, x11, visual, 1);
}

std::unique_ptr<EglContext> EglContext::Open(EGLenum platform, void* native,
                                             unsigned long visual, EGLint swapInterval) {
    EGLDisplay display = eglGetPlatformDisplay(platform, native, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        return nullptr;
    }
    // The scene is fixed-function OpenGL, drawn double-buffered with a depth buffer.
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT,
                                 EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                                 EGL_DEPTH_SIZE, 16,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    if (eglBindAPI(EGL_OPENGL_API)) {
        config = platform == EGL_PLATFORM_X11_KHR ? ConfigOfVisual(display, attributes, visual)
                                                  : OpaqueConfig(display, attributes);
    }
    EGLContext context = EGL_NO_CONTEXT;
    if (config) {
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    }
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        return nullptr;
    }
    return std::unique_ptr<EglContext>(new EglContext(display, config, context, swapInterval));
}

EglContext::EglContext(EGLDisplay display, EGLConfig config, EGLContext context,
                       EGLint swapInterval)
    : m_display(display), m_config(config), m_context(context), m_swapInterval(swapInterval) {}

EglContext::~EglContext() {
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_display, m_context);
    eglTerminate(m_display);
    eglReleaseThread();
}

EGLSurface EglContext::CreateSurface(wl_egl_window* window) {
    return CreateSurface(static_cast<void*>(window));
}

EGLSurface EglContext::CreateSurface(unsigned long x11Window) {
    // The X11 platform takes the window's id by its address.
    return CreateSurface(static_cast<void*>(&x11Window));
}

EGLSurface EglContext::CreateSurface(void* window) {
    EGLSurface surface = eglCreatePlatformWindowSurface(m_display, m_config, window, nullptr);
    if (surface == EGL_NO_SURFACE) {
        return surface;
    }
    if (MakeCurrent(surface)) {
        eglSwapInterval(m_display, m_swapInterval);
        // Cleared at once and the clear handed to the renderer, so that llvmpipe's rasterizer
        // threads touch the new buffers' pages while this thread builds the first frame's code
        // (else the first frame's drawing does, 10 ms more slowly). Nothing is shown.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFlush();
    }
    return surface;
}

void EglContext::DestroySurface(EGLSurface surface) {
    if (eglGetCurrentSurface(EGL_DRAW) == surface) {
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context);
    }
    eglDestroySurface(m_display, surface);
}

bool EglContext::MakeCurrent(EGLSurface surface) {
    return eglMakeCurrent(m_display, surface, surface, m_context);
}

bool EglContext::Swap(EGLSurface surface) {
    return eglSwapBuffers(m_display, surface);
}

int EglContext::LargestSurfaceSide() const {
    // Mesa's window buffers are the driver's textures, drawn as render buffers through one
    // viewport; nothing in EGL bounds them, and a larger one makes the driver fail or crash.
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    GLint renderbuffer = 0;  // 0 where the GL has no render buffers
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    for (GLint side : {renderbuffer, viewport[0], viewport[1]}) {
        if (side > 0) {
            largest = std::min(largest, side);
        }
    }
    return largest;
}
