// A bitmap file's headers are read, judged, and its pixels turned into the one form that
// DecodedImage holds. A 24-bit uncompressed bottom-up file is that form already: its stored
// info header and pixel rows are taken as they are. A palette picture larger than the largest
// texture keeps its indices and palette for the texture builder.
#include "image/bmp_loader.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "image/bmp_file_reader.h"
#include "image/bmp_headers.h"
#include "image/bmp_pixels.h"
#include "image/decoded_image.h"
#include "image/fitted_size.h"
#include "image/picture_limits.h"
#include "platform/file_handles.h"
#include "platform/message_box.h"
#include "platform/posix/translation.h"

BITMAPFILEHEADER BmpFileHeader{};

namespace {

constexpr WORD kBitmapSignature = 0x4D42;  // "BM"

constexpr const char* kNoFileMessage = N_("There is not a file");
constexpr const char* kNotBitmapMessage = N_("This is not a bitmap file");
constexpr const char* kSeekFailedMessage = N_("could not set pointer!");

// Closes the file when the load ends, however it ends.
class OwnedFile {
public:
    explicit OwnedFile(HANDLE file) : m_file(file) {}
    OwnedFile(const OwnedFile&) = delete;
    OwnedFile& operator=(const OwnedFile&) = delete;
    ~OwnedFile() {
        if (m_file != INVALID_HANDLE_VALUE) {
            CloseHandle(m_file);
        }
    }
    HANDLE get() const { return m_file; }

private:
    HANDLE m_file;
};

struct HeapFree {
    void operator()(BYTE* block) const { std::free(block); }
};
using HeapBlock = std::unique_ptr<BYTE, HeapFree>;

// The header of a converted picture: 24-bit, uncompressed, bottom-up.
BITMAPINFOHEADER ConvertedHeader(const BITMAPINFOHEADER& stored, const BmpLayout& layout) {
    BITMAPINFOHEADER header =
        BottomUpBgrHeader(static_cast<LONG>(layout.width), static_cast<LONG>(layout.height));
    header.biXPelsPerMeter = stored.biXPelsPerMeter;
    header.biYPelsPerMeter = stored.biYPelsPerMeter;
    return header;
}

// The header of a picture that keeps its palette indices: bottom-up rows as the file stores them.
BITMAPINFOHEADER IndexedHeader(const BITMAPINFOHEADER& stored, const BmpLayout& layout) {
    BITMAPINFOHEADER header = ConvertedHeader(stored, layout);
    header.biBitCount = static_cast<WORD>(layout.bitCount);
    header.biClrUsed = static_cast<DWORD>(layout.paletteEntries);
    return header;
}

// Loads from the open file; the message of the failure, or null.
const char* LoadOpenBmp(HANDLE file) {
    BmpFileReader reader(file);
    reader.Read(&BmpFileHeader, sizeof BmpFileHeader);
    if (BmpFileHeader.bfType != kBitmapSignature) {
        return kNotBitmapMessage;
    }
    const BmpHeaders headers = ReadBmpHeaders(reader, BmpFileHeader);
    const BmpVerdict verdict = JudgeBmpHeaders(headers);
    if (verdict.refusal) {
        return verdict.refusal;
    }
    const BmpLayout& layout = verdict.layout;
    const BmpPalette palette = ReadBmpPalette(reader, layout);

    // A palette picture larger than the largest texture keeps its indices: the texture builder
    // reads them a row at a time, and the picture never takes three bytes a pixel.
    const bool keepsIndices = layout.format == BmpPixelFormat::Indexed &&
                              (layout.width > kLargestShownSide || layout.height > kLargestShownSide);
    const int bitCount = keepsIndices ? layout.bitCount : 24;
    // Within the picture limits, so the size fits.
    const std::size_t blockSize =
        *CheckedSize(RowStride(bitCount, static_cast<int>(layout.width)), layout.height);
    HeapBlock block(static_cast<BYTE*>(std::calloc(blockSize, 1)));
    if (!block) {
        return kOutOfMemoryMessage;
    }
    if (!reader.SeekFromStart(BmpFileHeader.bfOffBits)) {
        return kSeekFailedMessage;
    }
    const BmpPixelsRead read = keepsIndices
                                   ? BmpPixelsRead{ReadBmpIndices(reader, layout, block.get()), layout.height}
                                   : ReadBmpPixels(reader, layout, palette, block.get());
    if (read.failure) {
        return read.failure;
    }
    if (keepsIndices) {
        DecodedImage.header = IndexedHeader(headers.info, layout);
        std::memcpy(DecodedImage.palette, palette.bgr, sizeof palette.bgr);
    } else {
        DecodedImage.header =
            layout.keepsStoredForm ? headers.info : ConvertedHeader(headers.info, layout);
    }
    DecodedImage.blackTopRows = static_cast<std::int32_t>(layout.height - read.paintedRows);
    DecodedImage.pixels = block.release();
    return nullptr;
}

}  // namespace

bool LoadBmpFile(const char* path) {
    const char* failure = kNoFileMessage;
    if (const OwnedFile file(CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
        file.get() != INVALID_HANDLE_VALUE) {
        failure = LoadOpenBmp(file.get());
    }
    // The file is closed before the message, so the user may open it again at once.
    if (failure) {
        MessageBoxA(nullptr, failure, nullptr, MB_OK);
        return false;
    }
    return true;
}
