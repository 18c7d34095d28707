// A bitmap file as a decoded picture: its headers read and judged when it is opened, its rows
// read from the file one at a time as the picture's reader asks for them, in the file's own order.
// 24-bit rows and palette indices are handed over as stored, bit-field rows converted to 24-bit,
// run-length data decoded; nothing holds more than one row of the file.
#pragma once

#include <memory>
#include <optional>

#include "image/bmp_file_reader.h"
#include "image/bmp_headers.h"
#include "image/bmp_pixels.h"
#include "image/decoded_image.h"

class BmpPicture final : public DecodedImage {
public:
    // Takes the open file, which it closes.
    explicit BmpPicture(HANDLE file);
    ~BmpPicture();

    // Reads and judges the headers, reads the palette, makes sure that the file holds the pixel
    // data and stands at its start; the message of a refusal, or null.
    const char* Open();

    const BYTE* Row(std::int64_t row, BYTE* buffer) override;

    // The file header, as stored.
    const BITMAPFILEHEADER& BmpFileHeader() const { return m_fileHeader; }

private:
    // True when the file reaches to the end of the last row's pixels.
    bool HoldsPixelData(std::int64_t stride) const;

    HANDLE m_file;
    BmpFileReader m_reader;
    BITMAPFILEHEADER m_fileHeader{};
    BmpLayout m_layout{};
    // Bytes of a stored row, padding included.
    std::size_t m_storedStride = 0;
    // One stored row of bit fields, before its conversion.
    std::unique_ptr<BYTE[]> m_storedRow;
    std::optional<RunLengthRows> m_runLength;
};
