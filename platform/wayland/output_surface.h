// The show's surface on one output: a layer surface on the overlay layer, anchored to every
// edge, where the compositor has wlroots' layer shell; else an xdg toplevel made full screen on
// that output. Its buffer is at the output's scale, and it is drawn into with EGL once the
// compositor has configured it, again each time the frame callback of the last frame says so.
#pragma once

#include <chrono>
#include <memory>

#include <EGL/egl.h>

#include "fractional-scale-v1-client-protocol.h"
#include "platform/wayland/buffer_scale.h"
#include "platform/wayland/wayland_object.h"
#include "viewporter-client-protocol.h"
#include "wayland-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

struct wl_egl_window;
class EglContext;
class WaylandOutput;

// What a surface is made with; any of the pointers but compositor may be null.
struct SurfaceShells {
    wl_compositor* compositor;
    zwlr_layer_shell_v1* layerShell;
    xdg_wm_base* xdgShell;
    wp_viewporter* viewporter;
    wp_fractional_scale_manager_v1* fractionalScale;
};

class OutputSurface {
public:
    using Clock = std::chrono::steady_clock;

    // shells: with a layer shell or an xdg shell.
    OutputSurface(const SurfaceShells& shells, WaylandOutput& output, EglContext& egl);
    OutputSurface(const OutputSurface&) = delete;
    OutputSurface& operator=(const OutputSurface&) = delete;
    ~OutputSurface();

    WaylandOutput& Output() const { return m_output; }
    wl_surface* Surface() const { return m_surface.get(); }

    // The compositor has let the layer surface go: it draws no more.
    bool Closed() const { return m_closed; }
    // The compositor asked the toplevel to close, as it does for the user.
    bool CloseAsked() const { return m_closeAsked; }

    // Configured, and the last frame shown (or none drawn yet): the next one may be drawn.
    bool WantsFrame() const;
    // A frame was shown and its callback has not come yet.
    bool AwaitingCallback() const { return static_cast<bool>(m_frame); }
    Clock::time_point ShownAt() const { return m_shownAt; }

    // Makes the surface the one drawn into, its buffer at the configured size and scale; false
    // when it cannot be drawn into.
    bool MakeCurrent();
    BufferSize Buffer() const { return m_buffer; }
    // Shows the frame drawn and asks for the callback that lets the next one be drawn.
    void Swap();

    // The output's scale may have changed.
    void OutputChanged();

private:
    static const zwlr_layer_surface_v1_listener kLayerListener;
    static const xdg_surface_listener kXdgSurfaceListener;
    static const xdg_toplevel_listener kToplevelListener;
    static const wl_callback_listener kFrameListener;
    static const wp_fractional_scale_v1_listener kFractionalListener;

    void Configured(int width, int height);
    BufferSize WantedBuffer() const;

    WaylandOutput& m_output;
    EglContext& m_egl;
    WaylandObject<wl_surface> m_surface{wl_surface_destroy};
    WaylandObject<wp_viewport> m_viewport{wp_viewport_destroy};
    WaylandObject<wp_fractional_scale_v1> m_fractional{wp_fractional_scale_v1_destroy};
    WaylandObject<zwlr_layer_surface_v1> m_layerSurface{zwlr_layer_surface_v1_destroy};
    WaylandObject<xdg_surface> m_xdgSurface{xdg_surface_destroy};
    WaylandObject<xdg_toplevel> m_toplevel{xdg_toplevel_destroy};
    WaylandObject<wl_callback> m_frame{wl_callback_destroy};
    wl_egl_window* m_window = nullptr;
    EGLSurface m_eglSurface = EGL_NO_SURFACE;

    bool m_configured = false;
    bool m_closed = false;
    bool m_closeAsked = false;
    int m_width = 0;   // logical, as configured
    int m_height = 0;
    SurfaceScale m_scale;
    BufferSize m_buffer{0, 0};   // of the last frame drawn
    Clock::time_point m_shownAt;
};
