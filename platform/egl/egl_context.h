// The show's OpenGL on a Wayland or an X connection: one EGL display and one context, made
// current on each surface in turn, so that the picture's texture is uploaded once.
#pragma once

#include <memory>

#include <EGL/egl.h>

struct wl_display;
struct wl_egl_window;
struct _XDisplay;

class EglContext {
public:
    // Null when EGL cannot render OpenGL into Wayland windows here.
    static std::unique_ptr<EglContext> Open(wl_display* display);
    // The same for X windows of this visual on this connection, which must outlive it.
    static std::unique_ptr<EglContext> Open(_XDisplay* display, unsigned long visual);

    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;
    ~EglContext();

    // EGL_NO_SURFACE when the window cannot be drawn into.
    EGLSurface CreateSurface(wl_egl_window* window);
    EGLSurface CreateSurface(unsigned long x11Window);
    void DestroySurface(EGLSurface surface);
    // The context current on surface (EGL_NO_SURFACE: on none).
    bool MakeCurrent(EGLSurface surface);
    // False when the frame could not be shown (its buffer could not be had).
    bool Swap(EGLSurface surface);
    // The longest side, in pixels, of a surface the current context can draw into whole.
    int LargestSurfaceSide() const;

private:
    static std::unique_ptr<EglContext> Open(EGLenum platform, void* native, unsigned long visual,
                                            EGLint swapInterval);
    EglContext(EGLDisplay display, EGLConfig config, EGLContext context, EGLint swapInterval);
    EGLSurface CreateSurface(void* window);

    EGLDisplay m_display;
    EGLConfig m_config;
    EGLContext m_context;
    EGLint m_swapInterval;
};
