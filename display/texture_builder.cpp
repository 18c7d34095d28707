#include "display/texture_builder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "image/decoded_image.h"
#include "image/picture_limits.h"

SquareTexture TextureImage{};

static_assert(kMaxPixelCount < std::int64_t{1} << 28, "ScaleDownPicture divides by the pixel count");

namespace {

constexpr std::int32_t kTextureSides[] = {128, 256, 512, kLargestTextureSide};

// One texel of a picture row turned from blue, green, red into red, green, blue.
void CopyTexel(const BYTE* bgr, BYTE* rgb) {
    rgb[0] = bgr[2];
    rgb[1] = bgr[1];
    rgb[2] = bgr[0];
}

BYTE* TexelAt(const TexturePlacement& place, BYTE* texels, std::int64_t row, std::int64_t column) {
    return texels + ((place.rowOffset + row) * place.side + place.columnOffset + column) * 3;
}

using SixteenBytes = BYTE __attribute__((vector_size(16)));

// The blue and red of the five whole pixels in sixteen bytes swapped; the sixteenth stays.
[[gnu::always_inline]] inline SixteenBytes SwapBlueRed(SixteenBytes bytes) {
#if defined(__clang__)
    return __builtin_shufflevector(bytes, bytes, 2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12,
                                   15);
#else
    constexpr SixteenBytes kSwapBlueRed = {2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15};
    return __builtin_shuffle(bytes, kSwapBlueRed);
#endif
}

// Built for the processor's byte shuffle and wide multiplications where it has them.
#if defined(__x86_64__)
#define FOR_EACH_VECTOR_UNIT __attribute__((target_clones("avx2", "ssse3", "default")))
#else
#define FOR_EACH_VECTOR_UNIT
#endif

// One row of pixels to texels, five at a time: sixteen bytes are loaded, the blue and red of
// each of the five swapped, and all sixteen stored; the sixteenth, the next pixel's blue, is
// overwritten by the next step. The last pixels go one by one, so nothing is read or written
// beyond the row.
FOR_EACH_VECTOR_UNIT void CopyRow(const BYTE* source, BYTE* target, std::int32_t width) {
    std::int32_t c = 0;
    for (; c + 6 <= width; c += 5) {
        SixteenBytes bytes;
        std::memcpy(&bytes, source + 3 * c, sizeof bytes);
        bytes = SwapBlueRed(bytes);
        std::memcpy(target + 3 * c, &bytes, sizeof bytes);
    }
    for (; c < width; ++c) {
        CopyTexel(source + 3 * c, target + 3 * c);
    }
}

// The rows from the bottom that may hold more than black; the black ones above add nothing.
std::int64_t PaintedRows(const DecodedPicture& picture) {
    const std::int64_t height = picture.header.biHeight;
    return height - std::clamp<std::int64_t>(picture.blackTopRows, 0, height);
}

// The picture fits: copied row by row, pixel for pixel.
void CopyPicture(const DecodedPicture& picture, const TexturePlacement& place, BYTE* texels) {
    const std::int32_t width = picture.header.biWidth;
    std::vector<BYTE> expanded(IsIndexedForm(picture.header) ? std::size_t(width) * 3 : 0);
    for (std::int64_t k = 0; k < PaintedRows(picture); ++k) {
        CopyRow(BgrRow(picture, k, expanded.data()), TexelAt(place, texels, k, 0), width);
    }
}

// How the source pixels of one axis cover each target pixel. Measured in units of
// 1 / (target length) of a source pixel, target pixel t covers [t × source, (t + 1) × source)
// and source pixel i covers [i × target, (i + 1) × target); each weight is an overlap, and
// the weights of one target pixel add up to the source length.
struct AxisFootprints {
    std::vector<std::int32_t> first;   // per target pixel: its first source pixel
    std::vector<std::int32_t> count;   // per target pixel: how many source pixels it covers
    std::vector<std::int64_t> weight;  // the overlaps, target pixel after target pixel
};

AxisFootprints FootprintsOf(std::int64_t sourceLength, std::int64_t targetLength) {
    AxisFootprints axis;
    axis.first.reserve(targetLength);
    axis.count.reserve(targetLength);
    axis.weight.reserve(sourceLength + targetLength);
    for (std::int64_t t = 0; t < targetLength; ++t) {
        const std::int64_t begin = t * sourceLength;
        const std::int64_t end = begin + sourceLength;
        const std::int64_t firstSource = begin / targetLength;
        const std::int64_t lastSource = (end - 1) / targetLength;
        for (std::int64_t i = firstSource; i <= lastSource; ++i) {
            axis.weight.push_back(std::min((i + 1) * targetLength, end) -
                                  std::max(i * targetLength, begin));
        }
        axis.first.push_back(static_cast<std::int32_t>(firstSource));
        axis.count.push_back(static_cast<std::int32_t>(lastSource - firstSource + 1));
    }
    return axis;
}

// One picture row's bytes, each times weight, added to the sums of the bytes above one another.
FOR_EACH_VECTOR_UNIT void AddWeightedRow(const BYTE* row, std::uint32_t weight, std::size_t bytes,
                                         std::uint32_t* sums) {
    for (std::size_t n = 0; n < bytes; ++n) {
        sums[n] += weight * row[n];
    }
}

// n / d rounded down, by one multiplication: with m = ceil(2^64 / d), m × d = 2^64 + e for some
// 0 <= e < d, and n × m / 2^64 = n / d + n × e / (d × 2^64). The second term is below 1 / d when
// n × d <= 2^64, too little to carry n / d past the next whole number. ScaleDownPicture divides
// sums below 256 × d by d < 2^28, so n × d < 2^64 always holds.
class ExactDivision {
public:
    // (2^64 − 1) / d + 1 is ceil(2^64 / d) for every d >= 2.
    explicit ExactDivision(std::uint64_t divisor) : m_reciprocal(~std::uint64_t{0} / divisor + 1) {}
    std::uint64_t operator()(std::uint64_t n) const {
        return static_cast<std::uint64_t>((static_cast<unsigned __int128>(n) * m_reciprocal) >> 64);
    }

private:
    std::uint64_t m_reciprocal;
};

// The picture is larger than the largest texture: each texel is the average of the picture
// over the texel's exact footprint (a box filter), in exact integer arithmetic, rounded.
void ScaleDownPicture(const DecodedPicture& picture, PictureSize fitted,
                      const TexturePlacement& place, BYTE* texels) {
    const std::int64_t width = picture.header.biWidth;
    const std::int64_t height = picture.header.biHeight;
    if (fitted.width <= 0 || fitted.height <= 0) {
        return;
    }
    const AxisFootprints across = FootprintsOf(width, fitted.width);
    const AxisFootprints up = FootprintsOf(height, fitted.height);
    // More than 1024 pixels, within the pixel limit: 1 < area < 2^28.
    const std::uint64_t area = static_cast<std::uint64_t>(width) * height;
    const ExactDivision byArea(area);
    const std::int64_t paintedRows = PaintedRows(picture);

    // First down: the picture rows under one texel row, weighted, summed byte by byte (at most
    // 255 × height, so 32 bits hold it). Then across: each texel from its footprint in that sum.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint32_t> columnSums(rowBytes);
    std::vector<BYTE> expanded(IsIndexedForm(picture.header) ? rowBytes : 0);
    std::int64_t expandedRow = -1;  // which row `expanded` holds: neighbouring texel rows share one
    std::size_t upWeight = 0;
    for (std::int32_t y = 0; y < fitted.height; ++y) {
        const std::size_t weights = upWeight;
        upWeight += up.count[y];
        if (up.first[y] >= paintedRows) {
            break;
        }
        std::fill(columnSums.begin(), columnSums.end(), 0);
        for (std::int32_t j = 0; j < up.count[y] && up.first[y] + j < paintedRows; ++j) {
            const std::int64_t row = up.first[y] + j;
            const BYTE* source = expanded.empty() || row != expandedRow
                                     ? BgrRow(picture, row, expanded.data())
                                     : expanded.data();
            expandedRow = row;
            AddWeightedRow(source, static_cast<std::uint32_t>(up.weight[weights + j]), rowBytes,
                           columnSums.data());
        }
        BYTE* target = TexelAt(place, texels, y, 0);
        std::size_t acrossWeight = 0;
        for (std::int32_t x = 0; x < fitted.width; ++x) {
            std::uint64_t blue = 0, green = 0, red = 0;
            const std::uint32_t* sums = columnSums.data() + 3 * std::size_t(across.first[x]);
            for (std::int32_t i = 0; i < across.count[x]; ++i, sums += 3) {
                const std::uint64_t w = across.weight[acrossWeight++];
                blue += w * sums[0];
                green += w * sums[1];
                red += w * sums[2];
            }
            target[3 * x] = static_cast<BYTE>(byArea(red + area / 2));
            target[3 * x + 1] = static_cast<BYTE>(byArea(green + area / 2));
            target[3 * x + 2] = static_cast<BYTE>(byArea(blue + area / 2));
        }
    }
}

}  // namespace

TexturePlacement PlaceInTexture(std::int32_t width, std::int32_t height) {
    const std::int32_t larger = width > height ? width : height;
    std::int32_t side = kLargestTextureSide;
    for (std::int32_t candidate : kTextureSides) {
        if (larger <= candidate) {
            side = candidate;
            break;
        }
    }
    // Truncating halves: an odd margin leaves its spare row at the top, its spare column right.
    return {side, static_cast<std::int32_t>((std::int64_t{side} - height) / 2),
            static_cast<std::int32_t>((std::int64_t{side} - width) / 2)};
}

bool BuildTexture() {
    const DecodedPicture& picture = DecodedImage;
    const PictureSize fitted = FittedSize(picture.header.biWidth, picture.header.biHeight);
    const TexturePlacement place = PlaceInTexture(fitted.width, fitted.height);

    const std::size_t bytes = static_cast<std::size_t>(place.side) * place.side * 3;
    auto* texels = static_cast<BYTE*>(std::malloc(bytes));
    if (texels == nullptr) {
        return false;
    }
    std::memset(texels, 0, bytes);
    TextureImage = {place.side, texels};

    if (fitted.width == picture.header.biWidth && fitted.height == picture.header.biHeight) {
        CopyPicture(picture, place, texels);
    } else {
        ScaleDownPicture(picture, fitted, place, texels);
    }
    return true;
}

void ReleaseTexture() {
    std::free(TextureImage.texels);
    TextureImage = {};
}
