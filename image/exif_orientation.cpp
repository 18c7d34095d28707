#include "image/exif_orientation.h"

namespace {

constexpr unsigned kOrientationTag = 0x0112;
constexpr unsigned kShortType = 3;

// Reads 16- and 32-bit numbers of the TIFF data in its byte order; zero past the end.
class TiffReader {
public:
    TiffReader(const BYTE* data, std::size_t size, bool bigEndian)
        : m_data(data), m_size(size), m_bigEndian(bigEndian) {}

    bool Holds(std::size_t offset, std::size_t count) const {
        return offset <= m_size && count <= m_size - offset;
    }
    std::uint32_t Number(std::size_t offset, int bytes) const {
        if (!Holds(offset, bytes)) {
            return 0;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            const BYTE b = m_data[offset + (m_bigEndian ? i : bytes - 1 - i)];
            value = value << 8 | b;
        }
        return value;
    }

private:
    const BYTE* m_data;
    std::size_t m_size;
    bool m_bigEndian;
};

}  // namespace

int ExifOrientation(const BYTE* tiff, std::size_t size) {
    if (size < 8 || tiff[0] != tiff[1] || (tiff[0] != 'I' && tiff[0] != 'M')) {
        return 1;
    }
    const TiffReader reader(tiff, size, tiff[0] == 'M');
    if (reader.Number(2, 2) != 42) {
        return 1;
    }
    // The first directory: a count, then 12-byte entries of tag, type, count and value.
    const std::size_t directory = reader.Number(4, 4);
    const std::uint32_t entries = reader.Number(directory, 2);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t entry = directory + 2 + 12 * std::size_t{i};
        if (!reader.Holds(entry, 12)) {
            break;
        }
        if (reader.Number(entry, 2) == kOrientationTag) {
            const std::uint32_t value = reader.Number(entry + 8, 2);
            const bool valid = reader.Number(entry + 2, 2) == kShortType && value >= 1 && value <= 8;
            return valid ? static_cast<int>(value) : 1;
        }
    }
    return 1;
}

OrientedPlacement PlacementFor(int orientation, std::int64_t width, std::int64_t height,
                               std::int64_t stride) {
    // The upright position of decoded pixel (x, y), both counted from the top left:
    // column ax + bx·x + cx·y, row from the top ay + by·x + cy·y.
    struct Map {
        std::int64_t ax, bx, cx, ay, by, cy;
    };
    const std::int64_t w = width - 1;
    const std::int64_t h = height - 1;
    Map map{0, 1, 0, 0, 0, 1};
    switch (orientation) {
    case 2: map = {w, -1, 0, 0, 0, 1}; break;   // mirrored left to right
    case 3: map = {w, -1, 0, h, 0, -1}; break;  // turned half round
    case 4: map = {0, 1, 0, h, 0, -1}; break;   // mirrored top to bottom
    case 5: map = {0, 0, 1, 0, 1, 0}; break;    // mirrored along the main diagonal
    case 6: map = {h, 0, -1, 0, 1, 0}; break;   // to be turned a quarter clockwise
    case 7: map = {h, 0, -1, w, -1, 0}; break;  // mirrored along the other diagonal
    case 8: map = {0, 0, 1, w, -1, 0}; break;   // to be turned a quarter anticlockwise
    default: break;
    }
    const std::int64_t uprightHeight = SwapsSides(orientation) ? width : height;
    // Row r from the top is block row (uprightHeight − 1 − r) from the bottom.
    return {static_cast<std::ptrdiff_t>((uprightHeight - 1 - map.ay) * stride + 3 * map.ax),
            static_cast<std::ptrdiff_t>(3 * map.bx - map.by * stride),
            static_cast<std::ptrdiff_t>(3 * map.cx - map.cy * stride)};
}
