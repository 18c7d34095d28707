// The pixel data of a bitmap file, a row at a time, in any of its stored forms: 24-bit rows and
// palette indices as they are stored, bit-field rows converted to 24-bit BGR, run-length data
// decoded to BGR rows.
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

// The bytes that hold a row's pixels; the rest of its stride is padding.
constexpr std::int64_t BmpPixelBytes(int bitCount, std::int64_t width) {
    return (bitCount * width + 7) / 8;
}

// One row of 16- or 32-bit pixels, as the layout's masks read them, to BGR pixels.
void ConvertBitFieldsRow(const BYTE* source, const BmpLayout& layout, BYTE* out);

// Run-length data, bottom row first, decoded one row at a time as the rows are asked for. Runs,
// literal groups and jumps are clipped to the row and the picture; the stream ends at its
// end-of-bitmap code or at the end of the file. Pixels the data never reaches are black.
class RunLengthRows {
public:
    RunLengthRows(const BmpLayout& layout, const BYTE (&palette)[256][3]);

    // Row `row` from the bottom as BGR pixels in out (3 × width bytes), the rows asked for from
    // the bottom up; false when the data ended below it, which leaves it and every row above black.
    bool Row(BmpFileReader& reader, std::int64_t row, BYTE* out);

private:
    // Reads one code, drawing what it draws in row `row` into out; false at the stream's end.
    bool DecodeCode(BmpFileReader& reader, std::int64_t row, BYTE* out);

    const BYTE (&m_palette)[256][3];
    std::int64_t m_width;
    std::int64_t m_height;
    bool m_fourBit;
    // Where the next pixel goes: column, and row from the bottom.
    std::int64_t m_x = 0;
    std::int64_t m_y = 0;
    bool m_ended = false;
};
