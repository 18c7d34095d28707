/*
 * Gathers what the compositor says of one output, from wl_output and, where there is one, from
 * xdg-output. The listeners store position, mode, scale and name as they arrive, and a done event
 * from either source marks the description as complete and changed. The owner then reads the
 * values and uses TakeChanged to learn of later updates. xdg-output has precedence for position
 * and size, whichever of the two was announced first.
 */
#include "platform/wayland/wayland_output.h"

const wl_output_listener WaylandOutput::kListener = {
    .geometry = [](void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                   const char*, const char*, int32_t) {
        auto* self = static_cast<WaylandOutput*>(data);
        // With an xdg-output the position is left to it, or a later geometry event would overwrite
        // the layout's position.
        if (!self->m_xdgOutput) {
            self->m_x = x;
            self->m_y = y;
        }
    },
    .mode = [](void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
        auto* self = static_cast<WaylandOutput*>(data);
        // An output may list several modes; only the current one gives its size.
        if (flags & WL_OUTPUT_MODE_CURRENT) {
            self->m_modeWidth = width;
            self->m_modeHeight = height;
        }
    },
    .done = [](void* data, wl_output*) { static_cast<WaylandOutput*>(data)->Done(); },
    .scale = [](void* data, wl_output*, int32_t factor) {
        // Kept at 1 or more, as the logical size is found by dividing by it.
        static_cast<WaylandOutput*>(data)->m_scale = factor > 0 ? factor : 1;
    },
    .name = [](void* data, wl_output*, const char* name) {
        static_cast<WaylandOutput*>(data)->m_name = name;
    },
    .description = [](void*, wl_output*, const char*) {},
};

const zxdg_output_v1_listener WaylandOutput::kXdgListener = {
    // The compositor's layout, where wl_output's geometry may only say 0, 0.
    .logical_position = [](void* data, zxdg_output_v1*, int32_t x, int32_t y) {
        auto* self = static_cast<WaylandOutput*>(data);
        self->m_x = x;
        self->m_y = y;
    },
    .logical_size = [](void* data, zxdg_output_v1*, int32_t width, int32_t height) {
        auto* self = static_cast<WaylandOutput*>(data);
        self->m_logicalWidth = width;
        self->m_logicalHeight = height;
    },
    // Sent by older compositors after the logical position, which may follow wl_output's done.
    .done = [](void* data, zxdg_output_v1*) { static_cast<WaylandOutput*>(data)->Done(); },
    .name = [](void* data, zxdg_output_v1*, const char* name) {
        static_cast<WaylandOutput*>(data)->m_name = name;
    },
    .description = [](void*, zxdg_output_v1*, const char*) {},
};

WaylandOutput::WaylandOutput(std::uint32_t globalName, wl_output* output, std::uint32_t version,
                             zxdg_output_manager_v1* xdgOutputs)
    : m_globalName(globalName), m_output(output), m_version(version) {
    wl_output_add_listener(m_output, &kListener, this);
    UseXdgOutputs(xdgOutputs);
}

// Called from the constructor and again when the manager is announced after the output; the second
// condition keeps a second xdg-output from being made.
void WaylandOutput::UseXdgOutputs(zxdg_output_manager_v1* xdgOutputs) {
    if (xdgOutputs && !m_xdgOutput) {
        m_xdgOutput.reset(zxdg_output_manager_v1_get_xdg_output(xdgOutputs, m_output));
        zxdg_output_v1_add_listener(m_xdgOutput.get(), &kXdgListener, this);
    }
}

WaylandOutput::~WaylandOutput() {
    // The xdg-output was made from the wl_output, so it goes first.
    m_xdgOutput.reset();
    ReleaseObject(m_output, m_version, wl_output_release, wl_output_destroy);
}

// m_described stays set from the first description on, while m_changed is cleared each time
// TakeChanged reads it.
void WaylandOutput::Done() {
    m_described = true;
    m_changed = true;
}

bool WaylandOutput::TakeChanged() {
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}

int WaylandOutput::LogicalWidth() const {
    // Without xdg-output the size comes from the mode: 3840 pixels at scale 2 are 1920 logical
    // ones. Before any mode is known this gives 0.
    return m_logicalWidth > 0 ? m_logicalWidth : m_modeWidth / m_scale;
}

int WaylandOutput::LogicalHeight() const {
    return m_logicalHeight > 0 ? m_logicalHeight : m_modeHeight / m_scale;
}
