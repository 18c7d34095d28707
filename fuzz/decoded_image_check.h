// Reads every pixel byte that the texture builder would read, so that a pixel block shorter
// than its header promises shows up as an out-of-bounds read.
#pragma once

#include <cstdlib>

#include "image/decoded_image.h"

inline void CheckDecodedImage() {
    const BITMAPINFOHEADER& header = DecodedImage.header;
    if (header.biBitCount != 24 || header.biWidth <= 0 || header.biHeight <= 0) {
        std::abort();
    }
    const std::int64_t stride = RowStride(24, header.biWidth);
    volatile unsigned sum = 0;
    for (std::int64_t row = 0; row < header.biHeight; ++row) {
        const BYTE* pixels = DecodedImage.pixels + row * stride;
        for (std::int64_t byte = 0; byte < 3 * std::int64_t{header.biWidth}; ++byte) {
            sum = sum + pixels[byte];
        }
    }
}
