// The camera's orientation of a photo, as its EXIF data states it, and where each decoded
// pixel goes so that the picture stands as the camera meant it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/windows_types.h"

// The orientation tag (1 to 8) of an EXIF block (the TIFF data after "Exif\0\0"); 1, the
// picture as stored, when the block is damaged or names no orientation.
int ExifOrientation(const BYTE* tiff, std::size_t size);

// Orientations 5 to 8 turn the picture by a quarter: its width and height change places.
constexpr bool SwapsSides(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

// Byte offsets in the bottom-up pixel block: decoded pixel x of decoded row y (counted from
// the top) goes to origin + x × pixelStep + y × rowStep.
struct OrientedPlacement {
    std::ptrdiff_t origin;
    std::ptrdiff_t pixelStep;
    std::ptrdiff_t rowStep;
};

// For a decoded picture of width × height pixels and the block's stride (of the upright picture).
OrientedPlacement PlacementFor(int orientation, std::int64_t width, std::int64_t height,
                               std::int64_t stride);
