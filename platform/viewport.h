// A part of the window that the scene is drawn into, in GL window coordinates: x from the
// window's left edge, y from its bottom edge, in pixels.
#pragma once

struct Viewport {
    int x;
    int y;
    int width;
    int height;
    bool operator==(const Viewport&) const = default;
};
