/*
 * Bounds picture sizes by arithmetic that cannot wrap: a product too large for size_t comes back
 * as nullopt, and the limit check takes its pixel count from that same product.
 */
#include "image/picture_limits.h"

#include <limits>

std::optional<std::size_t> CheckedSize(std::int64_t a, std::int64_t b, std::int64_t c) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::size_t>::max();
    if (a < 0 || b < 0 || c < 0) {
        return std::nullopt;
    }
    const auto ua = static_cast<std::uint64_t>(a);
    const auto ub = static_cast<std::uint64_t>(b);
    const auto uc = static_cast<std::uint64_t>(c);
    // Unsigned multiplication would wrap silently, so the factor is compared with the quotient
    // before multiplying; the zero test keeps the division defined.
    if (ub != 0 && ua > kMax / ub) {
        return std::nullopt;
    }
    const std::uint64_t ab = ua * ub;
    if (uc != 0 && ab > kMax / uc) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(ab * uc);
}

bool IsWithinPictureLimits(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        return false;
    }
    const auto pixels = CheckedSize(width, height);
    // Both limits matter: 65535 × 2288 passes with 149,944,080 pixels, while 65535 × 2289 passes
    // the side test and fails here.
    return pixels && static_cast<std::int64_t>(*pixels) <= kMaxPixelCount;
}
