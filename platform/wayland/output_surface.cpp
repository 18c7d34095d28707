/*
 * Carries one output's full-screen surface from creation to its last frame. The constructor gives
 * it a role and commits it without a buffer; the configure that answers records size and scale.
 * From then on each frame goes through WantsFrame, MakeCurrent, the caller's drawing and Swap, and
 * Swap asks for the callback that opens the next round. The listeners mostly just store state that
 * these methods read later. Closed and lost are never cleared, so either one ends the drawing for
 * good.
 */
#include "platform/wayland/output_surface.h"

#include <algorithm>
#include <cstdint>

#include <wayland-egl.h>

#include "platform/egl/egl_context.h"
#include "platform/wayland/wayland_output.h"

namespace {
constexpr const char* kLayerNamespace = "velmora";
constexpr const char* kTitle = "Velmora";
constexpr const char* kAppId = "velmora";
constexpr std::uint32_t kAllEdges =
    ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
    ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;
// Over panels and bars too: the zones others keep are ignored.
constexpr std::int32_t kIgnoreExclusiveZones = -1;
}  // namespace

const zwlr_layer_surface_v1_listener OutputSurface::kLayerListener = {
    .configure = [](void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width,
                    uint32_t height) {
        // The acknowledgement counts for the next commit, which is the one Swap makes, so the size
        // must be stored before another frame is drawn. A width or height of 0 leaves that side to
        // us, and Size() fills it in.
        zwlr_layer_surface_v1_ack_configure(layer, serial);
        static_cast<OutputSurface*>(data)->Configured(static_cast<int>(width),
                                                      static_cast<int>(height));
    },
    .closed = [](void* data, zwlr_layer_surface_v1*) {
        static_cast<OutputSurface*>(data)->m_closed = true;
    },
};

const xdg_surface_listener OutputSurface::kXdgSurfaceListener = {
    .configure = [](void* data, xdg_surface* surface, uint32_t serial) {
        xdg_surface_ack_configure(surface, serial);
        auto* self = static_cast<OutputSurface*>(data);
        self->Configured(self->m_toplevelSize.width, self->m_toplevelSize.height);
    },
};

const xdg_toplevel_listener OutputSurface::kToplevelListener = {
    // The size takes effect with the xdg surface's configure that follows.
    .configure = [](void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
        static_cast<OutputSurface*>(data)->m_toplevelSize = {width, height};
    },
    .close = [](void* data, xdg_toplevel*) {
        // Only noted here: WantsFrame does not look at it, so frames go on until the owner acts on
        // CloseAsked.
        static_cast<OutputSurface*>(data)->m_closeAsked = true;
    },
    .configure_bounds = [](void*, xdg_toplevel*, int32_t, int32_t) {},
    .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
};

const wl_callback_listener OutputSurface::kFrameListener = {
    .done = [](void* data, wl_callback*, uint32_t) {
        // Dropping the callback is what lets WantsFrame say yes again.
        static_cast<OutputSurface*>(data)->m_frame.reset();
    },
};

const wp_fractional_scale_v1_listener OutputSurface::kFractionalListener = {
    .preferred_scale = [](void* data, wp_fractional_scale_v1*, uint32_t scale) {
        auto* self = static_cast<OutputSurface*>(data);
        // Capped before the cast, since a value above INT32_MAX would turn negative and then read
        // as no fractional scale at all.
        self->m_preferredScale = static_cast<int>(std::min<uint32_t>(scale, INT32_MAX));
        self->TakeScaleIfSized();
    },
};

OutputSurface::OutputSurface(const SurfaceShells& shells, WaylandOutput& output, EglContext& egl,
                             int largestBuffer)
    : m_output(output), m_egl(egl), m_largestBuffer(largestBuffer) {
    m_surface.reset(wl_compositor_create_surface(shells.compositor));
    // A fractional scale needs a viewport to lay the buffer over the surface's logical size.
    if (shells.fractionalScale && shells.viewporter) {
        m_viewport.reset(wp_viewporter_get_viewport(shells.viewporter, m_surface.get()));
        m_fractional.reset(
            wp_fractional_scale_manager_v1_get_fractional_scale(shells.fractionalScale,
                                                                m_surface.get()));
        wp_fractional_scale_v1_add_listener(m_fractional.get(), &kFractionalListener, this);
    }
    if (shells.layerShell) {
        m_layerSurface.reset(zwlr_layer_shell_v1_get_layer_surface(
            shells.layerShell, m_surface.get(), output.Handle(),
            ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, kLayerNamespace));
        zwlr_layer_surface_v1_add_listener(m_layerSurface.get(), &kLayerListener, this);
        // A size of 0 × 0 asks the compositor to choose it; the protocol allows this only with
        // opposite edges anchored, which the next request does before the commit.
        zwlr_layer_surface_v1_set_size(m_layerSurface.get(), 0, 0);
        zwlr_layer_surface_v1_set_anchor(m_layerSurface.get(), kAllEdges);
        zwlr_layer_surface_v1_set_exclusive_zone(m_layerSurface.get(), kIgnoreExclusiveZones);
        zwlr_layer_surface_v1_set_keyboard_interactivity(
            m_layerSurface.get(), ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    } else {
        m_xdgSurface.reset(xdg_wm_base_get_xdg_surface(shells.xdgShell, m_surface.get()));
        xdg_surface_add_listener(m_xdgSurface.get(), &kXdgSurfaceListener, this);
        m_toplevel.reset(xdg_surface_get_toplevel(m_xdgSurface.get()));
        xdg_toplevel_add_listener(m_toplevel.get(), &kToplevelListener, this);
        xdg_toplevel_set_title(m_toplevel.get(), kTitle);
        xdg_toplevel_set_app_id(m_toplevel.get(), kAppId);
        xdg_toplevel_set_fullscreen(m_toplevel.get(), output.Handle());
    }
    // With no buffer: the compositor answers with the first configure.
    wl_surface_commit(m_surface.get());
}

// Goes from the dependent objects to what they stand on: the EGL surface uses the EGL window,
// which uses the wl_surface. The toplevel must go before its xdg surface, and the role objects
// before the wl_surface.
OutputSurface::~OutputSurface() {
    if (m_eglSurface != EGL_NO_SURFACE) {
        m_egl.DestroySurface(m_eglSurface);
    }
    if (m_window) {
        wl_egl_window_destroy(m_window);
    }
    m_frame.reset();
    m_toplevel.reset();
    m_xdgSurface.reset();
    m_layerSurface.reset();
    m_fractional.reset();
    m_viewport.reset();
    m_surface.reset();
}

void OutputSurface::Configured(int width, int height) {
    // The output's scale and the size it gives come together: the output's events of a change
    // (its scale) may come before the configure, its done after it.
    m_configuredSize = {std::max(width, 0), std::max(height, 0)};
    m_scale = ToldScale();
    m_configured = true;
}

void OutputSurface::OutputChanged() {
    TakeScaleIfSized();
}

// Without a viewport the fractional part stays 0, so the buffer is sized by the integer scale, the
// same one Swap then announces.
SurfaceScale OutputSurface::ToldScale() const {
    return {m_output.Scale(), m_viewport ? m_preferredScale : 0};
}

void OutputSurface::TakeScaleIfSized() {
    // When an output of 1920 × 1080 goes from scale 1 to 2, its logical size becomes 960 × 540. A
    // surface still configured at 1920 × 1080 does not match, so it keeps the old scale until its
    // configure comes. With both sides left to us, Size() is the output's own and the new scale is
    // taken at once.
    if (m_configured && Size() == LogicalSize{m_output.LogicalWidth(), m_output.LogicalHeight()}) {
        m_scale = ToldScale();
    }
}

OutputSurface::LogicalSize OutputSurface::Size() const {
    // A side left to us is the output's, as it is described now, after the configure's events.
    return {m_configuredSize.width > 0 ? m_configuredSize.width : m_output.LogicalWidth(),
            m_configuredSize.height > 0 ? m_configuredSize.height : m_output.LogicalHeight()};
}

bool OutputSurface::WantsFrame() const {
    const LogicalSize size = Size();
    // A surface of no size (on an output too small for one logical pixel) waits for another.
    return m_configured && size.width > 0 && size.height > 0 && !m_closed && !m_lost && !m_frame;
}

// For example, 1281 × 720 at a fractional scale of 150 gives 1601 × 900: 1281 × 150 / 120 is
// 1601.25, rounded to the nearest pixel.
BufferSize OutputSurface::WantedBuffer() const {
    const LogicalSize size = Size();
    return BufferSizeFor(size.width, size.height, m_scale);
}

bool OutputSurface::MakeCurrent() {
    const BufferSize wanted = WantedBuffer();
    // Larger than the GL can draw, EGL would still try, and the driver fail or crash.
    if (wanted.width > m_largestBuffer || wanted.height > m_largestBuffer) {
        m_lost = true;
        return false;
    }
    // Created at the first frame, not in the constructor, because the size is known only after a
    // configure. A failed window leaves EGL_NO_SURFACE, so the one check below covers both
    // failures.
    if (!m_window) {
        m_window = wl_egl_window_create(m_surface.get(), wanted.width, wanted.height);
        m_eglSurface = m_window ? m_egl.CreateSurface(m_window) : EGL_NO_SURFACE;
    } else if (wanted != m_buffer) {
        // The EGL surface is kept. The resize comes before any drawing, so that the frame's back
        // buffer is allocated at the new size.
        wl_egl_window_resize(m_window, wanted.width, wanted.height, 0, 0);
    }
    // Viewports() reads this, so it must be called after MakeCurrent to match the frame being
    // drawn.
    m_buffer = wanted;
    if (m_eglSurface == EGL_NO_SURFACE || !m_egl.MakeCurrent(m_eglSurface)) {
        m_lost = true;
        return false;
    }
    return true;
}

void OutputSurface::Swap() {
    // With a viewport the buffer scale stays 1 and the destination maps the buffer to the logical
    // size, say 1601 × 900 pixels onto 1281 × 720. Without one, the buffer is a whole multiple of
    // the logical size, as the buffer scale requires.
    if (m_viewport) {
        const LogicalSize size = Size();
        wp_viewport_set_destination(m_viewport.get(), size.width, size.height);
    } else {
        wl_surface_set_buffer_scale(m_surface.get(), m_scale.integer);
    }
    // Must be asked before the swap: asked after it, the request would wait for a later commit,
    // while WantsFrame holds that commit back until the callback comes.
    m_frame.reset(wl_surface_frame(m_surface.get()));
    wl_callback_add_listener(m_frame.get(), &kFrameListener, this);
    m_shownAt = Clock::now();
    // The swap commits the surface, and with it the scale and the frame request.
    if (!m_egl.Swap(m_eglSurface)) {
        m_lost = true;
    }
}
