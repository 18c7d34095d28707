#include "image/fitted_size.h"

#include <algorithm>

namespace {

// The shorter side of a picture whose longer side becomes kLargestShownSide, rounded, and at
// least 1 for a picture that has any pixels.
std::int32_t ScaledLength(std::int64_t length, std::int64_t largerLength) {
    if (length <= 0) {
        return static_cast<std::int32_t>(length);
    }
    const std::int64_t scaled = (length * kLargestShownSide + largerLength / 2) / largerLength;
    return static_cast<std::int32_t>(std::max<std::int64_t>(1, scaled));
}

}  // namespace

PictureSize FittedSize(std::int32_t width, std::int32_t height) {
    if (width <= kLargestShownSide && height <= kLargestShownSide) {
        return {width, height};
    }
    if (width >= height) {
        return {kLargestShownSide, ScaledLength(height, width)};
    }
    return {ScaledLength(width, height), kLargestShownSide};
}
