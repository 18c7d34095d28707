// The size a picture is shown at: as it is when it fits the largest texture, else scaled down to
// fit it with its aspect ratio kept. The texture builder scales to it; the JPEG loader decodes
// no smaller than it.
#pragma once

#include <cstdint>

// The largest texture side: no picture is shown with more pixels than this along either side.
constexpr std::int32_t kLargestShownSide = 1024;

struct PictureSize {
    std::int32_t width;
    std::int32_t height;
};

// The picture's size in the texture: as it is when it fits, else scaled down to fit
// kLargestShownSide × kLargestShownSide with its aspect ratio kept (never below 1 × 1).
PictureSize FittedSize(std::int32_t width, std::int32_t height);
