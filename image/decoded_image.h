// The one decoded picture of a show: 24-bit BGR pixels in bottom-up rows, each row padded to a
// multiple of 4 bytes. A loader fills it once; the texture builder reads it.
#pragma once

#include <cstddef>

#include "platform/bitmap_types.h"

struct DecodedPicture {
    BITMAPINFOHEADER header;
    BYTE* pixels;
};

extern DecodedPicture DecodedImage;

// The header of a picture in the record's form: 24-bit, uncompressed, bottom-up rows.
constexpr BITMAPINFOHEADER BottomUpBgrHeader(LONG width, LONG height) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    return header;
}

// Bytes from one row to the next: bitCount × width bits rounded up to whole 32-bit words.
constexpr std::int64_t RowStride(int bitCount, int width) {
    return (static_cast<std::int64_t>(bitCount) * width + 31) / 32 * 4;
}
