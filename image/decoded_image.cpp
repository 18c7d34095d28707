#include "image/decoded_image.h"

#include <cstring>

DecodedPicture DecodedImage{};

void ExpandIndexedRow(const BYTE* indices, int bitCount, std::int64_t width,
                      const BYTE (&palette)[256][3], BYTE* out) {
    if (bitCount == 8) {
        // One index a byte: the common case, with no shifts.
        for (std::int64_t x = 0; x < width; ++x) {
            std::memcpy(out + 3 * x, palette[indices[x]], 3);
        }
        return;
    }
    const int perByte = 8 / bitCount;
    const BYTE indexMask = static_cast<BYTE>((1 << bitCount) - 1);
    for (std::int64_t x = 0; x < width; ++x) {
        const int shift = 8 - bitCount * (1 + static_cast<int>(x % perByte));
        const BYTE index = (indices[x / perByte] >> shift) & indexMask;
        std::memcpy(out + 3 * x, palette[index], 3);
    }
}

const BYTE* BgrRow(const DecodedPicture& picture, std::int64_t row, BYTE* buffer) {
    const BITMAPINFOHEADER& header = picture.header;
    const BYTE* stored = picture.pixels + row * RowStride(header.biBitCount, header.biWidth);
    if (!IsIndexedForm(header)) {
        return stored;
    }
    ExpandIndexedRow(stored, header.biBitCount, header.biWidth, picture.palette, buffer);
    return buffer;
}
