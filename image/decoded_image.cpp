/*
 * Turns rows of palette indices into rows of three-byte pixels, and hands out the rows of a
 * picture held in memory. PaletteExpansion lays the palette out twice more when it is constructed,
 * as four-byte entries and as separate channels. Its Row then picks a loop by bit count and vector
 * unit, and each loop reads the layout that suits it.
 */
#include "image/decoded_image.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// One index a byte, one 4-byte store a pixel: its spare byte is overwritten by the next pixel;
// the last pixel takes three bytes, so that nothing is written beyond the row.
void ExpandEightBitRow(const BYTE* indices, std::int64_t width, const std::uint32_t (&bgrx)[256],
                       BYTE* out) {
    for (std::int64_t x = 0; x + 1 < width; ++x) {
        std::memcpy(out + 3 * x, &bgrx[indices[x]], 4);
    }
    if (width > 0) {
        std::memcpy(out + 3 * (width - 1), &bgrx[indices[width - 1]], 3);
    }
}

void ExpandPackedRow(const BYTE* indices, int bitCount, std::int64_t width,
                     const BYTE (&palette)[256][3], BYTE* out) {
    const int perByte = 8 / bitCount;
    const BYTE indexMask = static_cast<BYTE>((1 << bitCount) - 1);
    for (std::int64_t x = 0; x < width; ++x) {
        // The leftmost pixel sits in the highest bits: with 4-bit indices, x = 0 shifts by 4 and x
        // = 1 by 0; with 1-bit indices, x = 0 shifts by 7.
        const int shift = 8 - bitCount * (1 + static_cast<int>(x % perByte));
        const BYTE index = (indices[x / perByte] >> shift) & indexMask;
        std::memcpy(out + 3 * x, palette[index], 3);
    }
}

#if defined(__x86_64__)
#define BYTE_PERMUTES gnu::target("avx512f,avx512bw,avx512vbmi")

// Where each of 192 output bytes (64 pixels) comes from: byte k of the blue and green channels
// side by side (blue 0-63, green 64-127), or, where fromRed is set, byte k of red.
struct Interleave {
    BYTE blueGreen[3][64];
    BYTE red[3][64];
    std::uint64_t fromRed[3];
};

constexpr Interleave MakeInterleave() {
    Interleave table{};
    for (int n = 0; n < 192; ++n) {
        const int part = n / 64, at = n % 64, pixel = n / 3, channel = n % 3;
        // Output byte 64 is the green of pixel 21, so part 1 takes byte 64 + 21 = 85 at place 0.
        // Byte 65 is that pixel's red: its entry here is only a filler, which the fromRed bit
        // replaces.
        table.blueGreen[part][at] = static_cast<BYTE>(channel == 1 ? 64 + pixel : pixel);
        table.red[part][at] = static_cast<BYTE>(pixel);
        if (channel == 2) {
            table.fromRed[part] |= std::uint64_t{1} << at;
        }
    }
    return table;
}

constexpr Interleave kInterleave = MakeInterleave();

// 64 pixels at a time: each channel looked up by two 128-byte permutes, the index's top bit
// choosing between them, then the three channels interleaved into 192 bytes.
[[BYTE_PERMUTES]] void ExpandEightBitRowByPermutes(const BYTE* indices, std::int64_t width,
                                                    const BYTE (&channels)[3][256], BYTE* out) {
    __m512i quarters[3][4];
    for (int c = 0; c < 3; ++c) {
        for (int q = 0; q < 4; ++q) {
            // This load faults unless channels starts on a 64-byte boundary.
            quarters[c][q] = _mm512_load_si512(channels[c] + 64 * q);
        }
    }
    __m512i blueGreen[3], red[3];
    for (int part = 0; part < 3; ++part) {
        blueGreen[part] = _mm512_loadu_si512(kInterleave.blueGreen[part]);
        red[part] = _mm512_loadu_si512(kInterleave.red[part]);
    }
    for (std::int64_t x = 0; x < width; x += 64) {
        const std::int64_t count = width - x < 64 ? width - x : 64;
        // A shift by 64 would be undefined, so a full block gets its mask separately. For a width
        // of 70 the second block has 6 pixels and the mask 0x3F, which keeps the load inside the
        // row.
        const __mmask64 inRow = count == 64 ? ~__mmask64{0} : (__mmask64{1} << count) - 1;
        const __m512i index = _mm512_maskz_loadu_epi8(inRow, indices + x);
        const __mmask64 upperHalf = _mm512_movepi8_mask(index);
        __m512i channel[3];
        for (int c = 0; c < 3; ++c) {
            // The permute looks only at an index's low seven bits: index 200 selects byte 72 in
            // both halves, and the blend keeps the upper one, entry 128 + 72.
            const __m512i lower = _mm512_permutex2var_epi8(quarters[c][0], index, quarters[c][1]);
            const __m512i upper = _mm512_permutex2var_epi8(quarters[c][2], index, quarters[c][3]);
            channel[c] = _mm512_mask_blend_epi8(upperHalf, lower, upper);
        }
        for (int part = 0; part < 3; ++part) {
            const __m512i bg = _mm512_permutex2var_epi8(channel[0], blueGreen[part], channel[1]);
            const __m512i bgr = _mm512_mask_permutexvar_epi8(bg, kInterleave.fromRed[part], red[part],
                                                             channel[2]);
            // A block of 30 pixels makes 90 bytes: 64 in part 0, 26 in part 1, and none in part 2,
            // which ends the loop.
            const std::int64_t bytes = 3 * count - 64 * part;
            if (bytes <= 0) {
                break;
            }
            const __mmask64 keep = bytes >= 64 ? ~__mmask64{0} : (__mmask64{1} << bytes) - 1;
            _mm512_mask_storeu_epi8(out + 3 * x + 64 * part, keep, bgr);
        }
    }
}
#endif

}  // namespace

PaletteExpansion::PaletteExpansion(const BYTE (&palette)[256][3], VectorUnit unit)
    : m_palette(palette), m_unit(unit) {
    for (int i = 0; i < 256; ++i) {
        // Blue goes in the lowest byte, so that on a little-endian processor the first three bytes
        // copied are blue, green and red.
        m_bgrx[i] = std::uint32_t{palette[i][0]} | std::uint32_t{palette[i][1]} << 8 |
                    std::uint32_t{palette[i][2]} << 16;
        for (int c = 0; c < 3; ++c) {
            m_channels[c][i] = palette[i][c];
        }
    }
}

void PaletteExpansion::Row(const BYTE* indices, int bitCount, std::int64_t width, BYTE* out) const {
    // Narrower indices share one scalar loop, whatever the vector unit.
    if (bitCount != 8) {
        ExpandPackedRow(indices, bitCount, width, m_palette, out);
        return;
    }
#if defined(__x86_64__)
    if (m_unit == VectorUnit::Avx512Vbmi) {
        ExpandEightBitRowByPermutes(indices, width, m_channels, out);
        return;
    }
#endif
    ExpandEightBitRow(indices, width, m_bgrx, out);
}

PictureInMemory::PictureInMemory(const BITMAPINFOHEADER& pictureHeader, BYTE* pixels)
    : m_pixels(pixels), m_stride(RowStride(pictureHeader.biBitCount, pictureHeader.biWidth)) {
    header = pictureHeader;
}

// Points straight into the stored pixels and leaves the buffer untouched; rows count in the order
// they lie in memory.
const BYTE* PictureInMemory::Row(std::int64_t row, BYTE* /*buffer*/) {
    return m_pixels + row * m_stride;
}
