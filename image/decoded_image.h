// The one decoded picture of a show: 24-bit BGR pixels in bottom-up rows, each row padded to a
// multiple of 4 bytes. A loader fills it once; the texture builder reads it.
//
// A palette picture larger than the largest texture keeps its indices instead: 1, 2, 4 or 8 bits
// a pixel in the bitmap file's own row layout, bottom-up, with the colours in `palette`. Only the
// texture builder reads that form, a row at a time through BgrRow, so the picture is never
// expanded to three bytes a pixel all at once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "image/vector_unit.h"
#include "platform/bitmap_types.h"

struct DecodedPicture {
    BITMAPINFOHEADER header;
    BYTE* pixels;
    // Blue, green, red of each index when header.biBitCount is 1, 2, 4 or 8; indices past the
    // file's palette are black.
    BYTE palette[256][3];
    // Rows at the top of the picture that hold nothing but black, so that nothing need read them:
    // those a run-length picture's data never reached.
    std::int32_t blackTopRows;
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

// True for the form that keeps palette indices.
constexpr bool IsIndexedForm(const BITMAPINFOHEADER& header) {
    return header.biBitCount == 1 || header.biBitCount == 2 || header.biBitCount == 4 ||
           header.biBitCount == 8;
}

// Rows of palette indices turned into BGR pixels, the palette prepared once for whole-vector
// lookups where the unit has them (VBMI's byte permutes; any other unit takes the portable path).
class PaletteExpansion {
public:
    explicit PaletteExpansion(const BYTE (&palette)[256][3], VectorUnit unit = BestVectorUnit());

    // width pixels of bitCount-bit indices (most significant bits first) as BGR pixels in out.
    void Row(const BYTE* indices, int bitCount, std::int64_t width, BYTE* out) const;

private:
    const BYTE (&m_palette)[256][3];
    VectorUnit m_unit;
    // Blue, green, red and a spare byte of each index, for one store a pixel.
    std::uint32_t m_bgrx[256];
    // Each channel of every index, a 256-byte table for byte permutes.
    alignas(64) BYTE m_channels[3][256];
};

// Row `row` from the bottom as BGR pixels: the stored row itself, or an indexed row expanded
// through expansion (of the picture's palette) into buffer (3 × biWidth bytes), which the result
// then points at.
const BYTE* BgrRow(const DecodedPicture& picture, const PaletteExpansion& expansion,
                   std::int64_t row, BYTE* buffer);
