#include "platform/wayland/buffer_scale.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr std::int64_t kFractionalDenominator = 120;

int Scaled(int logical, SurfaceScale scale) {
    const std::int64_t pixels =
        scale.fractional > 0
            ? (std::int64_t{logical} * scale.fractional + kFractionalDenominator / 2) /
                  kFractionalDenominator
            : std::int64_t{logical} * std::max(scale.integer, 1);
    // A buffer larger than the GL can draw is refused by its surface; the clamp keeps the int.
    return static_cast<int>(std::clamp<std::int64_t>(pixels, 1, 1 << 20));
}
}  // namespace

BufferSize BufferSizeFor(int width, int height, SurfaceScale scale) {
    return {Scaled(width, scale), Scaled(height, scale)};
}
