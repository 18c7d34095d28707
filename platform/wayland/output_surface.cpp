#include "platform/wayland/output_surface.h"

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
        self->Configured(self->m_width, self->m_height);
    },
};

const xdg_toplevel_listener OutputSurface::kToplevelListener = {
    // The size takes effect with the xdg surface's configure that follows; 0 leaves it to us.
    .configure = [](void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
        auto* self = static_cast<OutputSurface*>(data);
        self->m_width = width > 0 ? width : self->m_output.LogicalWidth();
        self->m_height = height > 0 ? height : self->m_output.LogicalHeight();
    },
    .close = [](void* data, xdg_toplevel*) {
        static_cast<OutputSurface*>(data)->m_closeAsked = true;
    },
    .configure_bounds = [](void*, xdg_toplevel*, int32_t, int32_t) {},
    .wm_capabilities = [](void*, xdg_toplevel*, wl_array*) {},
};

const wl_callback_listener OutputSurface::kFrameListener = {
    .done = [](void* data, wl_callback*, uint32_t) {
        static_cast<OutputSurface*>(data)->m_frame.reset();
    },
};

const wp_fractional_scale_v1_listener OutputSurface::kFractionalListener = {
    .preferred_scale = [](void* data, wp_fractional_scale_v1*, uint32_t scale) {
        static_cast<OutputSurface*>(data)->m_scale.fractional = static_cast<int>(scale);
    },
};

OutputSurface::OutputSurface(const SurfaceShells& shells, WaylandOutput& output, EglContext& egl)
    : m_output(output), m_egl(egl) {
    m_surface.reset(wl_compositor_create_surface(shells.compositor));
    m_scale.integer = output.Scale();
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
    m_width = width > 0 ? width : m_output.LogicalWidth();
    m_height = height > 0 ? height : m_output.LogicalHeight();
    m_configured = m_width > 0 && m_height > 0;
}

void OutputSurface::OutputChanged() {
    m_scale.integer = m_output.Scale();
}

bool OutputSurface::WantsFrame() const {
    return m_configured && !m_closed && !m_frame;
}

BufferSize OutputSurface::WantedBuffer() const {
    return BufferSizeFor(m_width, m_height, m_viewport ? m_scale : SurfaceScale{m_scale.integer, 0});
}

bool OutputSurface::MakeCurrent() {
    const BufferSize wanted = WantedBuffer();
    if (!m_window) {
        m_window = wl_egl_window_create(m_surface.get(), wanted.width, wanted.height);
        m_eglSurface = m_window ? m_egl.CreateSurface(m_window) : EGL_NO_SURFACE;
    } else if (wanted != m_buffer) {
        wl_egl_window_resize(m_window, wanted.width, wanted.height, 0, 0);
    }
    m_buffer = wanted;
    return m_eglSurface != EGL_NO_SURFACE && m_egl.MakeCurrent(m_eglSurface);
}

void OutputSurface::Swap() {
    if (m_viewport) {
        wp_viewport_set_destination(m_viewport.get(), m_width, m_height);
    } else {
        wl_surface_set_buffer_scale(m_surface.get(), m_scale.integer);
    }
    m_frame.reset(wl_surface_frame(m_surface.get()));
    wl_callback_add_listener(m_frame.get(), &kFrameListener, this);
    m_shownAt = Clock::now();
    // The swap commits the surface, and with it the scale and the frame request.
    m_egl.Swap(m_eglSurface);
}
