// One output of the compositor, as the registry announces it: where it lies in the compositor's
// logical space, how large it is there, and its integer scale.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wayland/wayland_object.h"
#include "wayland-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

class WaylandOutput {
public:
    // output: bound at version; xdgOutputs: null when the compositor has no xdg-output, and the
    // position comes from wl_output's geometry instead.
    WaylandOutput(std::uint32_t globalName, wl_output* output, std::uint32_t version,
                  zxdg_output_manager_v1* xdgOutputs);
    // The compositor's xdg-output, announced after the output.
    void UseXdgOutputs(zxdg_output_manager_v1* xdgOutputs);

    WaylandOutput(const WaylandOutput&) = delete;
    WaylandOutput& operator=(const WaylandOutput&) = delete;
    ~WaylandOutput();

    std::uint32_t GlobalName() const { return m_globalName; }
    wl_output* Handle() const { return m_output; }
    // True once the compositor has told all it has to tell of the output.
    bool Described() const { return m_described; }
    // True when a description changed since the last call.
    bool TakeChanged();

    int X() const { return m_x; }
    int Y() const { return m_y; }
    int Scale() const { return m_scale; }
    // The output's size in logical pixels, 0 × 0 while unknown.
    int LogicalWidth() const;
    int LogicalHeight() const;
    const std::string& Name() const { return m_name; }

private:
    static const wl_output_listener kListener;
    static const zxdg_output_v1_listener kXdgListener;

    void Done();

    std::uint32_t m_globalName;
    wl_output* m_output;
    std::uint32_t m_version;
    WaylandObject<zxdg_output_v1> m_xdgOutput{zxdg_output_v1_destroy};
    bool m_described = false;
    bool m_changed = false;
    int m_x = 0;
    int m_y = 0;
    int m_scale = 1;
    int m_modeWidth = 0;   // the current mode, in the output's own pixels
    int m_modeHeight = 0;
    int m_logicalWidth = 0;  // from xdg-output, 0 without
    int m_logicalHeight = 0;
    std::string m_name;
};
