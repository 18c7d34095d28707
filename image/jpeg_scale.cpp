#include "image/jpeg_scale.h"

#include <algorithm>

unsigned JpegScaleDenominator(std::int64_t width, std::int64_t height) {
    const std::int64_t longer = std::max(width, height);
    for (const unsigned denominator : {8u, 4u, 2u}) {
        // A longer side of at least kLargestShownSide scaled means the shorter one is at least
        // the scaled-to-fit length too.
        if ((longer + denominator - 1) / denominator >= kLargestShownSide) {
            return denominator;
        }
    }
    return 1;
}
