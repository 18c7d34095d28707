// Icons as the program's resources hold them: one 16-colour image per group.
#pragma once

#include <array>

#include "platform/gdi.h"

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
};

// The icon of the group, or null when the resources have no such group.
const IconResource* FindIconGroup(UINT groupId);
