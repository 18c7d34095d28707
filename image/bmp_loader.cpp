// A bitmap file's headers are read, judged, and its pixels turned into the one form that
// DecodedImage holds. A 24-bit uncompressed bottom-up file is that form already: its stored
// info header and pixel rows are taken as they are.
#include "image/bmp_loader.h"

#include <cstdlib>
#include <memory>

#include "image/bmp_file_reader.h"
#include "image/bmp_headers.h"
#include "image/bmp_pixels.h"
#include "image/decoded_image.h"
#include "image/picture_limits.h"
#include "platform/posix/file_io.h"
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

    // Within the picture limits, so the size fits.
    const std::size_t blockSize =
        *CheckedSize(RowStride(24, static_cast<int>(layout.width)), layout.height);
    HeapBlock block(static_cast<BYTE*>(std::calloc(blockSize, 1)));
    if (!block) {
        return kOutOfMemoryMessage;
    }
    if (!reader.SeekFromStart(BmpFileHeader.bfOffBits)) {
        return kSeekFailedMessage;
    }
    if (const char* failure = ReadBmpPixels(reader, layout, palette, block.get())) {
        return failure;
    }
    DecodedImage.header = layout.keepsStoredForm ? headers.info : ConvertedHeader(headers.info, layout);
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
