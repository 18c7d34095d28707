// The pixel data of a bitmap file, in any of its stored forms, turned into 24-bit BGR rows,
// bottom row first. Each row is written straight into its place in the pixel block.
#pragma once

#include "image/bmp_file_reader.h"
#include "image/bmp_headers.h"

// Blue, green, red of each palette index; indices past the file's palette stay black.
struct BmpPalette {
    BYTE bgr[256][3];
};

// Reads layout.paletteEntries entries from where the reader stands.
BmpPalette ReadBmpPalette(BmpFileReader& reader, const BmpLayout& layout);

// Fills block (stride × height bytes of 24-bit rows, all zero) from the pixel data at the
// reader's position. Returns a message when the file holds less than the picture needs; a
// compressed picture shows what is there and leaves the rest black.
const char* ReadBmpPixels(BmpFileReader& reader, const BmpLayout& layout, const BmpPalette& palette,
                          BYTE* block);
