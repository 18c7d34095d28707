#include "image/bmp_pixels.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "image/decoded_image.h"
#include "image/picture_limits.h"
#include "platform/posix/translation.h"

namespace {

constexpr const char* kPixelDataShortMessage = N_("BMP の画像データが足りません");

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

// The bytes that hold a row's pixels; the rest of its stride is padding.
std::int64_t PixelBytes(int bitCount, std::int64_t width) {
    return (bitCount * width + 7) / 8;
}

// Reads the rows in [destination, destination + count), the last of which may lack its padding
// bytes (padding of them) in the file: nothing reads them, and the reader leaves them zero.
bool ReadRows(BmpFileReader& reader, BYTE* destination, std::size_t count, std::size_t padding) {
    if (!reader.Read(destination, count - padding)) {
        return false;
    }
    reader.Read(destination + count - padding, padding);
    return true;
}

// Uncompressed rows, one source row at a time, each converted or copied into its place with
// the row layout of bitCount bits a pixel. A file may end where its last row's pixels end.
const char* ReadUncompressed(BmpFileReader& reader, const BmpLayout& layout,
                             const BmpPalette& palette, int bitCount, BYTE* block) {
    const std::int64_t stride = RowStride(bitCount, static_cast<int>(layout.width));
    const std::int64_t sourceStride = RowStride(layout.bitCount, static_cast<int>(layout.width));
    const auto lastPadding =
        static_cast<std::size_t>(sourceStride - PixelBytes(layout.bitCount, layout.width));
    auto rowIn = [&](std::int64_t row) {
        const std::int64_t fromBottom = layout.topDown ? layout.height - 1 - row : row;
        return block + fromBottom * stride;
    };
    auto paddingOf = [&](std::int64_t row) { return row == layout.height - 1 ? lastPadding : 0; };
    const bool storedForm = bitCount == layout.bitCount;
    if (storedForm && !layout.topDown) {
        const auto size = CheckedSize(stride, layout.height);
        return size && ReadRows(reader, block, *size, lastPadding) ? nullptr : kPixelDataShortMessage;
    }
    if (storedForm) {
        for (std::int64_t row = 0; row < layout.height; ++row) {
            if (!ReadRows(reader, rowIn(row), static_cast<std::size_t>(stride), paddingOf(row))) {
                return kPixelDataShortMessage;
            }
        }
        return nullptr;
    }
    const std::unique_ptr<BYTE[]> source(new (std::nothrow) BYTE[sourceStride]);
    if (!source) {
        return kOutOfMemoryMessage;
    }
    const PaletteExpansion expansion(palette.bgr);
    for (std::int64_t row = 0; row < layout.height; ++row) {
        if (!ReadRows(reader, source.get(), static_cast<std::size_t>(sourceStride), paddingOf(row))) {
            return kPixelDataShortMessage;
        }
        if (layout.format == BmpPixelFormat::Indexed) {
            expansion.Row(source.get(), layout.bitCount, layout.width, rowIn(row));
        } else {
            ConvertBitFieldsRow(source.get(), layout, rowIn(row));
        }
    }
    return nullptr;
}

// Run-length data, bottom row first. Runs, literal groups and jumps are clipped to the row and
// the picture; the stream ends at its end-of-bitmap code or at the end of the file. Pixels the
// data never reaches stay black. Returns how many rows from the bottom the data reached.
std::int64_t DecodeRunLength(BmpFileReader& reader, const BmpLayout& layout, const BmpPalette& palette,
                     BYTE* block) {
    const bool fourBit = layout.format == BmpPixelFormat::Rle4;
    const std::int64_t stride = RowStride(24, static_cast<int>(layout.width));
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t reached = 0;
    auto put = [&](BYTE index) {
        if (x < layout.width) {
            std::memcpy(block + y * stride + 3 * x, palette.bgr[index], 3);
            ++x;
            reached = y + 1;
        }
    };
    // The index of pixel i of a pair of 4-bit indices, or the one 8-bit index.
    auto indexOf = [fourBit](BYTE value, int i) -> BYTE {
        return fourBit ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value;
    };
    BYTE count = 0;
    BYTE value = 0;
    while (y < layout.height && reader.ReadByte(count) && reader.ReadByte(value)) {
        if (count > 0) {
            for (int i = 0; i < count && x < layout.width; ++i) {
                put(indexOf(value, i));
            }
            continue;
        }
        switch (value) {
        case 0:  // end of line
            x = 0;
            ++y;
            break;
        case 1:  // end of bitmap
            return reached;
        case 2: {  // jump right and up
            BYTE dx = 0;
            BYTE dy = 0;
            if (!reader.ReadByte(dx) || !reader.ReadByte(dy)) {
                return reached;
            }
            x = std::min(x + dx, layout.width);
            y += dy;
            break;
        }
        default: {  // value literal pixels, padded to a whole 16-bit word
            const int bytes = fourBit ? (value + 1) / 2 : value;
            BYTE literal = 0;
            int pixel = 0;
            for (int i = 0; i < bytes; ++i) {
                if (!reader.ReadByte(literal)) {
                    return reached;
                }
                for (int half = 0; half < (fourBit ? 2 : 1) && pixel < value; ++half, ++pixel) {
                    put(indexOf(literal, half));
                }
            }
            if (bytes % 2 == 1) {
                reader.ReadByte(literal);
            }
            break;
        }
        }
    }
    return reached;
}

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

BmpPixelsRead ReadBmpPixels(BmpFileReader& reader, const BmpLayout& layout,
                            const BmpPalette& palette, BYTE* block) {
    if (layout.format == BmpPixelFormat::Rle8 || layout.format == BmpPixelFormat::Rle4) {
        return {nullptr, DecodeRunLength(reader, layout, palette, block)};
    }
    return {ReadUncompressed(reader, layout, palette, 24, block), layout.height};
}

const char* ReadBmpIndices(BmpFileReader& reader, const BmpLayout& layout, BYTE* block) {
    return ReadUncompressed(reader, layout, BmpPalette{}, layout.bitCount, block);
}
