// A decoded picture, as a loader hands it over: its size, the form of its rows, and the rows,
// read one after another. A JPEG is decoded whole, scaled down to the texture's share, and its
// rows lie in memory; a bitmap file's rows are read from the file only as they are asked for,
// so that a picture of any size never takes more memory than a few of its rows.
//
// A row is 24-bit BGR, or for a palette picture its indices: 1, 2, 4 or 8 bits a pixel in the
// bitmap file's own row layout, with the colours in `palette`. Only the texture builder reads the
// rows, and it expands indices a row at a time through PaletteExpansion, so that the picture is
// never three bytes a pixel all at once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "image/vector_unit.h"
#include "platform/bitmap_types.h"

struct PictureFormat;

class DecodedImage {
public:
    DecodedImage(const DecodedImage&) = delete;
    DecodedImage& operator=(const DecodedImage&) = delete;

    // Row `row`, counted from the bottom, in the picture's form: where it lies, or read into
    // buffer (RowStride(header.biBitCount, header.biWidth) bytes), which the result then points
    // at. Rows are asked for once each, one after another in the reading order (from the top when
    // topDown is set). Null once nothing but black is left: this row and every later one.
    virtual const BYTE* Row(std::int64_t row, BYTE* buffer) = 0;

    // biWidth × biHeight pixels, both positive and within the picture limits, biBitCount bits a
    // pixel: 24, or 1, 2, 4 or 8 for palette indices. The rest as the file states it.
    BITMAPINFOHEADER header{};
    // Blue, green, red of each index for palette indices; indices past the file's palette are
    // black.
    BYTE palette[256][3]{};
    // The rows can be read only top row first.
    bool topDown = false;
    // The format it was loaded as, which frees it (FreePicture); null for a picture made in memory.
    const PictureFormat* format = nullptr;

protected:
    DecodedImage() = default;
    // Freed only the way its loader made it.
    ~DecodedImage() = default;
};

// What a loader gives: the picture, or null and the loader's own message for the refusal (null
// when it has none of its own).
struct LoaderOutcome {
    DecodedImage* picture;
    const char* refusal;
};

// A picture whose rows lie in one block of memory, bottom row first, each one stride after the
// one below it: a JPEG as decoded, or a picture made in memory. The block is its maker's.
class PictureInMemory final : public DecodedImage {
public:
    PictureInMemory(const BITMAPINFOHEADER& pictureHeader, BYTE* pixels);

    const BYTE* Row(std::int64_t row, BYTE* buffer) override;
    BYTE* Pixels() const { return m_pixels; }

private:
    BYTE* m_pixels;
    std::int64_t m_stride;
};

// The header of a picture of 24-bit, uncompressed, bottom-up rows.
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
