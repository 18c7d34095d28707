#include "image/bmp_picture.h"

#include <cstring>
#include <new>

#include "image/picture_limits.h"
#include "platform/posix/translation.h"

namespace {

constexpr WORD kBitmapSignature = 0x4D42;  // "BM"

constexpr const char* kNotBitmapMessage = N_("This is not a bitmap file");
constexpr const char* kSeekFailedMessage = N_("could not set pointer!");
constexpr const char* kPixelDataShortMessage = N_("BMP の画像データが足りません");

// The header of a converted picture: 24-bit, uncompressed, bottom-up.
BITMAPINFOHEADER ConvertedHeader(const BITMAPINFOHEADER& stored, const BmpLayout& layout) {
    BITMAPINFOHEADER header =
        BottomUpBgrHeader(static_cast<LONG>(layout.width), static_cast<LONG>(layout.height));
    header.biXPelsPerMeter = stored.biXPelsPerMeter;
    header.biYPelsPerMeter = stored.biYPelsPerMeter;
    return header;
}

// The header of a picture that keeps its palette indices: rows as the file stores them.
BITMAPINFOHEADER IndexedHeader(const BITMAPINFOHEADER& stored, const BmpLayout& layout) {
    BITMAPINFOHEADER header = ConvertedHeader(stored, layout);
    header.biBitCount = static_cast<WORD>(layout.bitCount);
    header.biClrUsed = static_cast<DWORD>(layout.paletteEntries);
    return header;
}

}  // namespace

BmpPicture::BmpPicture(HANDLE file) : m_file(file), m_reader(file) {}

BmpPicture::~BmpPicture() {
    CloseHandle(m_file);
}

const char* BmpPicture::Open() {
    m_reader.Read(&m_fileHeader, sizeof m_fileHeader);
    if (m_fileHeader.bfType != kBitmapSignature) {
        return kNotBitmapMessage;
    }
    const BmpHeaders headers = ReadBmpHeaders(m_reader, m_fileHeader);
    const BmpVerdict verdict = JudgeBmpHeaders(headers);
    if (verdict.refusal) {
        return verdict.refusal;
    }
    m_layout = verdict.layout;
    const BmpPalette stored = ReadBmpPalette(m_reader, m_layout);
    std::memcpy(palette, stored.bgr, sizeof palette);
    topDown = m_layout.topDown;

    switch (m_layout.format) {
    case BmpPixelFormat::Indexed:
        header = IndexedHeader(headers.info, m_layout);
        break;
    case BmpPixelFormat::Bgr24:
        header = m_layout.keepsStoredForm ? headers.info : ConvertedHeader(headers.info, m_layout);
        break;
    case BmpPixelFormat::BitFields:
    case BmpPixelFormat::Rle8:
    case BmpPixelFormat::Rle4:
        header = ConvertedHeader(headers.info, m_layout);
        break;
    }
    if (!m_reader.SeekFromStart(m_fileHeader.bfOffBits)) {
        return kSeekFailedMessage;
    }
    if (m_layout.format == BmpPixelFormat::Rle8 || m_layout.format == BmpPixelFormat::Rle4) {
        // Run-length data shows what is there, however short.
        m_runLength.emplace(m_layout, palette);
        return nullptr;
    }
    // Within the picture limits, a stride fits easily.
    m_storedStride =
        static_cast<std::size_t>(RowStride(m_layout.bitCount, static_cast<int>(m_layout.width)));
    if (!HoldsPixelData(static_cast<std::int64_t>(m_storedStride))) {
        return kPixelDataShortMessage;
    }
    if (m_layout.format == BmpPixelFormat::BitFields &&
        !(m_storedRow = std::unique_ptr<BYTE[]>(new (std::nothrow) BYTE[m_storedStride]))) {
        return kOutOfMemoryMessage;
    }
    return nullptr;
}

bool BmpPicture::HoldsPixelData(std::int64_t stride) const {
    DWORD high = 0;
    const DWORD low = GetFileSize(m_file, &high);
    const std::int64_t fileSize = std::int64_t{high} << 32 | low;
    // The last row in the file may end where its pixels end, without its padding.
    const std::int64_t needed = std::int64_t{m_fileHeader.bfOffBits} +
                                stride * (m_layout.height - 1) +
                                BmpPixelBytes(m_layout.bitCount, m_layout.width);
    return fileSize >= needed;
}

// Uncompressed rows come one after another in the file, so each is the next one read; the row's
// number only decides where run-length data draws.
const BYTE* BmpPicture::Row(std::int64_t row, BYTE* buffer) {
    switch (m_layout.format) {
    case BmpPixelFormat::Rle8:
    case BmpPixelFormat::Rle4:
        return m_runLength->Row(m_reader, row, buffer) ? buffer : nullptr;
    case BmpPixelFormat::BitFields:
        m_reader.Read(m_storedRow.get(), m_storedStride);
        ConvertBitFieldsRow(m_storedRow.get(), m_layout, buffer);
        return buffer;
    case BmpPixelFormat::Bgr24:
    case BmpPixelFormat::Indexed:
        // A last row without its padding leaves the padding zero.
        m_reader.Read(buffer, m_storedStride);
        return buffer;
    }
    return nullptr;
}
