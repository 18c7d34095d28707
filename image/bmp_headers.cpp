/*
 * Turns the start of a bitmap file into a layout that the pixel readers can follow, or into a
 * refusal message. ReadBmpHeaders copies the stored fields without rejecting any, and leaves zero
 * whatever the file lacks or a short header does not have. JudgeBmpHeaders then reads nothing more
 * from the file: it checks the header kind, size, pixel format, masks and palette in turn, and the
 * first check that fails decides the message. Later checks lean on earlier ones, so their order
 * matters.
 */
#include "image/bmp_headers.h"

#include <bit>
#include <cstring>

#include "image/picture_limits.h"
#include "platform/posix/translation.h"

static_assert(std::endian::native == std::endian::little, "headers are read in their file layout");

namespace {

constexpr DWORD kFileHeaderSize = 14;
constexpr DWORD kCoreHeaderSize = 12;
constexpr DWORD kLargestInfoHeaderSize = 124;

constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;
constexpr DWORD BI_JPEG = 4;
constexpr DWORD BI_PNG = 5;
constexpr DWORD BI_ALPHABITFIELDS = 6;

constexpr const char* kUnknownHeaderMessage = N_("対応していない BMP ヘッダーです");
constexpr const char* kUnsupportedFormatMessage = N_("対応していない BMP 形式です");
constexpr const char* kEmbeddedPictureMessage = N_("JPEG や PNG を含む BMP には対応していません");
constexpr const char* kBadSizeMessage = N_("画像の大きさが正しくありません");
constexpr const char* kBadMasksMessage = N_("BMP の色マスクが正しくありません");
constexpr const char* kPaletteTooLargeMessage = N_("BMP のパレットが大きすぎます");
constexpr const char* kBadOffsetMessage = N_("BMP の画像データの位置が正しくありません");
constexpr int kMaxPaletteEntries = 256;

// Info header sizes in use: OS/2 2.x (16, cut short, and 64), Windows 3 (40), the masks
// extensions (52, 56), versions 4 (108) and 5 (124).
bool IsKnownInfoHeaderSize(DWORD size) {
    switch (size) {
    case 16: case 40: case 52: case 56: case 64: case 108: case 124:
        return true;
    default:
        return false;
    }
}

// OS/2 2.x headers give compression values 3 and 4 other meanings (Huffman, RLE24).
bool IsOs2InfoHeaderSize(DWORD size) {
    return size == 16 || size == 64;
}

DWORD LittleEndian32(const BYTE* bytes) {
    return DWORD{bytes[0]} | DWORD{bytes[1]} << 8 | DWORD{bytes[2]} << 16 | DWORD{bytes[3]} << 24;
}

WORD LittleEndian16(const BYTE* bytes) {
    return static_cast<WORD>(bytes[0] | bytes[1] << 8);
}

bool IsContiguous(DWORD mask) {
    if (mask == 0) {
        return true;
    }
    // Moved down to bit 0, a single run is one less than a power of two, so adding 1 clears all
    // its bits: 0x7C00 becomes 0x1F, and 0x1F & 0x20 is 0. A mask with a gap, such as 5, gives 5 &
    // 6 = 4.
    const DWORD shifted = mask >> std::countr_zero(mask);
    return (shifted & (shifted + 1)) == 0;
}

// Each mask one run of bits inside the pixel, no two sharing a bit. A zero mask is a channel
// that is always 0.
bool AreMasksValid(const DWORD (&masks)[4], int bitCount) {
    // Shifting a 32-bit value by 32 is undefined, so the full mask is written out for 32-bit
    // pixels.
    const DWORD pixelBits = bitCount == 32 ? 0xFFFFFFFF : (DWORD{1} << bitCount) - 1;
    DWORD seen = 0;
    for (const DWORD mask : masks) {
        if (!IsContiguous(mask) || (mask & ~pixelBits) != 0 || (mask & seen) != 0) {
            return false;
        }
        seen |= mask;
    }
    return true;
}

}  // namespace

BmpHeaders ReadBmpHeaders(BmpFileReader& reader, const BITMAPFILEHEADER& fileHeader) {
    BmpHeaders headers{};
    headers.file = fileHeader;
    BYTE stored[kLargestInfoHeaderSize] = {};
    reader.Read(stored, 4);
    const DWORD size = LittleEndian32(stored);
    // The size is still unchecked here and the sum may wrap; JudgeBmpHeaders refuses unknown sizes
    // before it uses headersEnd.
    headers.headersEnd = kFileHeaderSize + size;
    if (size == kCoreHeaderSize) {
        reader.Read(stored + 4, kCoreHeaderSize - 4);
        headers.coreHeader = true;
        headers.info.biSize = size;
        // Core header sizes are unsigned 16-bit values, so the height is never negative and the
        // rows are bottom-up. The compression stays 0, which is BI_RGB.
        headers.info.biWidth = LittleEndian16(stored + 4);
        headers.info.biHeight = LittleEndian16(stored + 6);
        headers.info.biPlanes = LittleEndian16(stored + 8);
        headers.info.biBitCount = LittleEndian16(stored + 10);
        return headers;
    }
    if (!IsKnownInfoHeaderSize(size)) {
        // Only the size is kept, which is enough for JudgeBmpHeaders to refuse the header.
        std::memcpy(&headers.info, stored, 4);
        return headers;
    }
    reader.Read(stored + 4, size - 4);
    // A 16-byte header stops just before the compression field, so that field and those after it
    // come from the zeroed part of stored and the picture counts as uncompressed.
    std::memcpy(&headers.info, stored, sizeof headers.info);
    const DWORD compression = headers.info.biCompression;
    if (size >= 52 && !IsOs2InfoHeaderSize(size)) {
        // The masks are part of the header: red, green, blue, and from 56 bytes on alpha.
        for (int i = 0; i < (size >= 56 ? 4 : 3); ++i) {
            headers.masks[i] = LittleEndian32(stored + 40 + 4 * i);
        }
    } else if (size == 40 && (compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS)) {
        const int count = compression == BI_ALPHABITFIELDS ? 4 : 3;
        BYTE masks[16] = {};
        reader.Read(masks, 4 * count);
        for (int i = 0; i < count; ++i) {
            headers.masks[i] = LittleEndian32(masks + 4 * i);
        }
        // These masks follow the 40-byte header, so the palette or pixels can start only after
        // them: with three masks, at 14 + 40 + 12 = 66.
        headers.headersEnd += 4 * count;
    }
    return headers;
}

BmpVerdict JudgeBmpHeaders(const BmpHeaders& headers) {
    const BITMAPINFOHEADER& info = headers.info;
    BmpVerdict verdict{};
    BmpLayout& layout = verdict.layout;
    // Returns a copy of the verdict whose layout may be only partly filled, so callers look at
    // refusal before they use the layout.
    auto refuse = [&verdict](const char* message) {
        verdict.refusal = message;
        return verdict;
    };

    if (!headers.coreHeader && !IsKnownInfoHeaderSize(info.biSize)) {
        return refuse(kUnknownHeaderMessage);
    }
    const bool os2 = IsOs2InfoHeaderSize(info.biSize);
    const DWORD compression = info.biCompression;
    if (!os2 && (compression == BI_JPEG || compression == BI_PNG)) {
        return refuse(kEmbeddedPictureMessage);
    }
    // A height of INT32_MIN has no positive counterpart.
    if (info.biWidth <= 0 || info.biHeight == 0 || info.biHeight == INT32_MIN) {
        return refuse(kBadSizeMessage);
    }
    layout.width = info.biWidth;
    layout.topDown = info.biHeight < 0;
    // Widened before the sign changes, so the negation is done in 64 bits.
    layout.height = layout.topDown ? -std::int64_t{info.biHeight} : info.biHeight;
    if (!IsWithinPictureLimits(layout.width, layout.height)) {
        return refuse(kPictureTooLargeMessage);
    }

    layout.bitCount = info.biBitCount;
    const bool bitFields = !os2 && (compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS);
    const bool trueColour = layout.bitCount == 16 || layout.bitCount == 32;
    if (compression == BI_RGB) {
        switch (layout.bitCount) {
        case 1: case 2: case 4: case 8:
            layout.format = BmpPixelFormat::Indexed;
            break;
        case 16:
            // The default 16-bit layout: 5 bits each of red, green, blue.
            layout.format = BmpPixelFormat::BitFields;
            layout.masks[0] = 0x7C00, layout.masks[1] = 0x03E0, layout.masks[2] = 0x001F;
            break;
        case 24:
            layout.format = BmpPixelFormat::Bgr24;
            break;
        case 32:
            layout.format = BmpPixelFormat::BitFields;
            layout.masks[0] = 0xFF0000, layout.masks[1] = 0xFF00, layout.masks[2] = 0xFF;
            break;
        default:
            return refuse(kUnsupportedFormatMessage);
        }
    } else if (compression == BI_RLE8 && layout.bitCount == 8 && !layout.topDown) {
        layout.format = BmpPixelFormat::Rle8;
    } else if (compression == BI_RLE4 && layout.bitCount == 4 && !layout.topDown) {
        layout.format = BmpPixelFormat::Rle4;
    } else if (bitFields && trueColour) {
        layout.format = BmpPixelFormat::BitFields;
        // All four masks are checked, so an alpha mask that overlaps a colour refuses the picture,
        // although only red, green and blue are copied to the layout.
        if (!AreMasksValid(headers.masks, layout.bitCount)) {
            return refuse(kBadMasksMessage);
        }
        std::memcpy(layout.masks, headers.masks, sizeof layout.masks);
    } else {
        // Compressed top-down rows, OS/2 Huffman and RLE24, other bit counts.
        return refuse(kUnsupportedFormatMessage);
    }

    // Pixel data cannot begin inside the headers; this also keeps the unsigned subtraction for the
    // palette room below from wrapping.
    if (headers.file.bfOffBits < headers.headersEnd) {
        return refuse(kBadOffsetMessage);
    }
    if (layout.bitCount <= 8) {
        // A count of 0 means the full palette for the bit count, such as 16 entries for 4 bits.
        // The 64-bit type holds any stored count, so a huge one is refused below instead of
        // turning negative.
        const std::int64_t declared =
            headers.coreHeader || info.biClrUsed == 0 ? std::int64_t{1} << layout.bitCount
                                                      : std::int64_t{info.biClrUsed};
        if (declared > kMaxPaletteEntries) {
            return refuse(kPaletteTooLargeMessage);
        }
        // Only the entries that lie before the pixel data are the palette.
        layout.paletteEntrySize = headers.coreHeader ? 3 : 4;
        // With headers ending at 54 and pixels at 310, there is room for 256 / 4 = 64 entries, so
        // an 8-bit picture that declares 256 gets 64.
        const std::int64_t room = (headers.file.bfOffBits - headers.headersEnd) / layout.paletteEntrySize;
        layout.paletteEntries = static_cast<int>(declared < room ? declared : room);
    }
    // The loader hands the stored info header on as it is, so it must be a complete 40-byte one;
    // core and 16-byte headers have one built for them instead.
    layout.keepsStoredForm = layout.format == BmpPixelFormat::Bgr24 && !layout.topDown &&
                             !headers.coreHeader && info.biSize >= 40;
    return verdict;
}
