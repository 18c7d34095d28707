// The pixel data of a bitmap file, in any of its stored forms, turned into 24-bit BGR rows, or
// for a palette picture kept as indices, bottom row first. Each row is written straight into its
// place in the pixel block.
#pragma once

#include <cstdint>

#include "image/bmp_file_reader.h"
#include "image/bmp_headers.h"

// Blue, green, red of each palette index; indices past the file's palette stay black.
struct BmpPalette {
    BYTE bgr[256][3];
};

// Reads layout.paletteEntries entries from where the reader stands.
BmpPalette ReadBmpPalette(BmpFileReader& reader, const BmpLayout& layout);

struct BmpPixelsRead {
    const char* failure;     // the message when the file holds less than the picture needs
    std::int64_t paintedRows;  // rows from the bottom that may hold more than black
};

// Fills block (stride × height bytes of 24-bit rows, all zero) from the pixel data at the
// reader's position. A compressed picture shows what is there and leaves the rest black.
BmpPixelsRead ReadBmpPixels(BmpFileReader& reader, const BmpLayout& layout,
                            const BmpPalette& palette, BYTE* block);

// Fills block with the palette indices of an uncompressed indexed picture in the file's own row
// layout, bottom row first; the message when the file holds less than the picture needs.
const char* ReadBmpIndices(BmpFileReader& reader, const BmpLayout& layout, BYTE* block);
