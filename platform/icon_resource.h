// Icons as the program's resources hold them: one 16-colour image per group, and the same
// icon drawn at larger sizes.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/gdi.h"

// The icon drawn from its scalable form at one size: size × size pixels, top row first, each
// 0xAARRGGBB, not premultiplied.
struct DrawnIcon {
    int size;
    const std::uint32_t* argb;
};

struct IconResource {
    UINT groupId;
    UINT imageId;
    WORD language;
    int width;
    int height;
    int bitsPerPixel;
    std::array<COLORREF, 16> palette;
    // Top row first, one character per pixel: a hexadecimal palette index, or '.' where the
    // icon is transparent.
    const char* const* rows;
    // The sizes at which the icon is drawn afresh rather than scaled from its pixels.
    std::span<const DrawnIcon> drawn = {};
};

// The icon of the group, or null when the resources have no such group.
const IconResource* FindIconGroup(UINT groupId);
