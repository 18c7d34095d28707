#include "image/bmp_pixels.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// One channel of a bit-field pixel, scaled to 0..255 so that its largest value is 255.
struct Channel {
    DWORD mask;
    int shift;
    std::uint64_t largest;

    explicit Channel(DWORD m)
        : mask(m),
          shift(m ? std::countr_zero(m) : 0),
          largest(m ? (std::uint64_t{m} >> shift) : 0) {}

    BYTE operator()(DWORD pixel) const {
        if (largest == 0) {
            return 0;
        }
        const std::uint64_t value = (pixel & mask) >> shift;
        return static_cast<BYTE>((value * 255 + largest / 2) / largest);
    }
};

}  // namespace

BmpPalette ReadBmpPalette(BmpFileReader& reader, const BmpLayout& layout) {
    BmpPalette palette{};
    BYTE entry[4];
    for (int i = 0; i < layout.paletteEntries; ++i) {
        reader.Read(entry, layout.paletteEntrySize);
        std::memcpy(palette.bgr[i], entry, 3);
    }
    return palette;
}

void ConvertBitFieldsRow(const BYTE* source, const BmpLayout& layout, BYTE* out) {
    const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
    const int bytes = layout.bitCount / 8;
    for (std::int64_t x = 0; x < layout.width; ++x) {
        const BYTE* p = source + bytes * x;
        const DWORD pixel = bytes == 2 ? DWORD{p[0]} | DWORD{p[1]} << 8
                                       : DWORD{p[0]} | DWORD{p[1]} << 8 | DWORD{p[2]} << 16 |
                                             DWORD{p[3]} << 24;
        out[3 * x] = blue(pixel);
        out[3 * x + 1] = green(pixel);
        out[3 * x + 2] = red(pixel);
    }
}

RunLengthRows::RunLengthRows(const BmpLayout& layout, const BYTE (&palette)[256][3])
    : m_palette(palette),
      m_width(layout.width),
      m_height(layout.height),
      m_fourBit(layout.format == BmpPixelFormat::Rle4) {}

bool RunLengthRows::Row(BmpFileReader& reader, std::int64_t row, BYTE* out) {
    if (m_ended) {
        return false;
    }
    std::memset(out, 0, static_cast<std::size_t>(3 * m_width));
    // A row that a jump went past is black, with nothing to read; the codes of rows below one
    // asked for out of turn are read past.
    while (m_y <= row && !m_ended) {
        m_ended = !DecodeCode(reader, row, out);
    }
    if (m_y >= m_height) {
        m_ended = true;
    }
    return m_y >= row;
}

bool RunLengthRows::DecodeCode(BmpFileReader& reader, std::int64_t row, BYTE* out) {
    auto put = [&](BYTE index) {
        if (m_x < m_width) {
            if (m_y == row) {
                std::memcpy(out + 3 * m_x, m_palette[index], 3);
            }
            ++m_x;
        }
    };
    // The index of pixel i of a pair of 4-bit indices, or the one 8-bit index.
    auto indexOf = [this](BYTE value, int i) -> BYTE {
        return m_fourBit ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value;
    };
    BYTE count = 0;
    BYTE value = 0;
    if (!reader.ReadByte(count) || !reader.ReadByte(value)) {
        return false;
    }
    if (count > 0) {
        for (int i = 0; i < count && m_x < m_width; ++i) {
            put(indexOf(value, i));
        }
        return true;
    }
    switch (value) {
    case 0:  // end of line
        m_x = 0;
        ++m_y;
        return true;
    case 1:  // end of bitmap
        return false;
    case 2: {  // jump right and up
        BYTE dx = 0;
        BYTE dy = 0;
        if (!reader.ReadByte(dx) || !reader.ReadByte(dy)) {
            return false;
        }
        m_x = std::min<std::int64_t>(m_x + dx, m_width);
        m_y += dy;
        return true;
    }
    default: {  // value literal pixels, padded to a whole 16-bit word
        const int bytes = m_fourBit ? (value + 1) / 2 : value;
        BYTE literal = 0;
        int pixel = 0;
        for (int i = 0; i < bytes; ++i) {
            if (!reader.ReadByte(literal)) {
                return false;
            }
            for (int half = 0; half < (m_fourBit ? 2 : 1) && pixel < value; ++half, ++pixel) {
                put(indexOf(literal, half));
            }
        }
        if (bytes % 2 == 1) {
            reader.ReadByte(literal);
        }
        return true;
    }
    }
}
