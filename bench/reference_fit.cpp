/*
 * Fits a picture's sides into a square limit, then searches upward for the smallest JPEG scale
 * that still covers the fitted size.
 */
#include "reference_fit.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr int kLargestSide = 1024;

int DecodedSide(int side, unsigned eighths) {
    return static_cast<int>((std::int64_t{side} * eighths + 7) / 8);
}
}  // namespace

ReferenceSize ReferenceFit(int width, int height) {
    if (width <= kLargestSide && height <= kLargestSide) {
        return {width, height};
    }
    // The longer side becomes 1024; the other keeps the ratio, rounded to the nearest pixel.
    if (width >= height) {
        // Adding half the divisor rounds to nearest; max keeps a 5000 × 1 picture from getting
        // height 0.
        return {kLargestSide,
                std::max(1, static_cast<int>((std::int64_t{height} * kLargestSide + width / 2) /
                                             width))};
    }
    return {std::max(1, static_cast<int>((std::int64_t{width} * kLargestSide + height / 2) /
                                         height)),
            kLargestSide};
}

unsigned ReferenceJpegEighths(int width, int height) {
    const ReferenceSize fitted = ReferenceFit(width, height);
    unsigned eighths = 1;
    // 4000 × 3000 fits to 1024 × 768: two eighths give 1000 × 750, too small, so three are chosen,
    // 1500 × 1125.
    while (eighths < 8 && (DecodedSide(width, eighths) < fitted.width ||
                           DecodedSide(height, eighths) < fitted.height)) {
        ++eighths;
    }
    return eighths;
}
