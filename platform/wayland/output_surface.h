// The show's surface on one output: a layer surface on the overlay layer, anchored to every
// edge, where the compositor has wlroots' layer shell; else an xdg toplevel made full screen on
// that output. It is drawn into with EGL once the compositor has configured it, again each time
// the frame callback of the last frame says so. Its buffer is sized from the configure: its
// logical size at the scale the output had by then (a new scale waits for the configure that
// comes with it), and never larger than the GL can draw.
#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include <EGL/egl.h>

#include "fractional-scale-v1-client-protocol.h"
#include "platform/show_surfaces.h"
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

class OutputSurface final : public ShowSurface {
public:
    using Clock = std::chrono::steady_clock;

    // shells: with a layer shell or an xdg shell; largestBuffer: the longest side, in pixels, of
    // a buffer the context can draw.
    OutputSurface(const SurfaceShells& shells, WaylandOutput& output, EglContext& egl,
                  int largestBuffer);
    OutputSurface(const OutputSurface&) = delete;
    OutputSurface& operator=(const OutputSurface&) = delete;
    ~OutputSurface();

    WaylandOutput& Output() const { return m_output; }
    wl_surface* Surface() const { return m_surface.get(); }

    // The compositor has let the layer surface go: it draws no more.
    bool Closed() const { return m_closed; }
    // The compositor asked the toplevel to close, as it does for the user.
    bool CloseAsked() const { return m_closeAsked; }
    // Its buffer could not be had (too large, or refused by EGL): it draws no more.
    bool Lost() const { return m_lost; }

    // Configured, and the last frame shown (or none drawn yet): the next one may be drawn.
    bool WantsFrame() const;
    // A frame was shown and its callback has not come yet.
    bool AwaitingCallback() const { return static_cast<bool>(m_frame); }
    Clock::time_point ShownAt() const { return m_shownAt; }

    // Makes the surface the one drawn into, its buffer at the configured size and scale; false
    // when it cannot be drawn into, and then it is lost.
    bool MakeCurrent() override;
    BufferSize Buffer() const { return m_buffer; }
    // One scene over the whole buffer.
    std::vector<Viewport> Viewports() const override {
        return {{0, 0, m_buffer.width, m_buffer.height}};
    }
    // Shows the frame drawn and asks for the callback that lets the next one be drawn.
    void Swap() override;

    // The output's scale may have changed.
    void OutputChanged();

private:
    struct LogicalSize {
        int width;
        int height;
        bool operator==(const LogicalSize&) const = default;
    };

    static const zwlr_layer_surface_v1_listener kLayerListener;
    static const xdg_surface_listener kXdgSurfaceListener;
    static const xdg_toplevel_listener kToplevelListener;
    static const wl_callback_listener kFrameListener;
    static const wp_fractional_scale_v1_listener kFractionalListener;

    void Configured(int width, int height);
    // The scales the compositor gave last.
    SurfaceScale ToldScale() const;
    // They take effect at once when the configured size is the output's: no configure is to
    // come with them.
    void TakeScaleIfSized();
    LogicalSize Size() const;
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

    int m_largestBuffer;
    bool m_configured = false;
    bool m_closed = false;
    bool m_closeAsked = false;
    bool m_lost = false;
    LogicalSize m_toplevelSize{0, 0};   // told by the toplevel, taken by the next configure
    LogicalSize m_configuredSize{0, 0};   // 0 for a side left to us: the output's
    int m_preferredScale = 0;   // the fractional scale last told, in 120ths
    SurfaceScale m_scale;   // taken with the configure
    BufferSize m_buffer{0, 0};   // of the last frame drawn
    Clock::time_point m_shownAt;
};
