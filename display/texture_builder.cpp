#include "display/texture_builder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "image/decoded_image.h"
#include "image/picture_limits.h"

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

// One row of pixels to texels, five at a time: sixteen bytes are loaded, the blue and red of
// each of the five swapped, and all sixteen stored; the sixteenth, the next pixel's blue, is
// overwritten by the next step. The last pixels go one by one, so nothing is read or written
// beyond the row.
[[gnu::always_inline]] inline void CopyRowIn(const BYTE* source, BYTE* target, std::int32_t width) {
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

// How the source pixels of one axis cover target pixel t. Measured in units of 1 / (target
// length) of a source pixel, t covers [t × source, (t + 1) × source) and source pixel i covers
// [i × target, (i + 1) × target): pixels first to last, the first and the last by their overlap,
// every one between them whole (a weight of the target length). The weights add up to the
// source length; a one-pixel span has it all as its firstWeight.
struct Span {
    std::int32_t first;
    std::int32_t last;
    std::uint32_t firstWeight;
    std::uint32_t lastWeight;
};

std::vector<Span> SpansOf(std::int64_t sourceLength, std::int64_t targetLength) {
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(targetLength));
    for (std::int64_t t = 0; t < targetLength; ++t) {
        const std::int64_t begin = t * sourceLength;
        const std::int64_t end = begin + sourceLength;
        const std::int64_t first = begin / targetLength;
        const std::int64_t last = (end - 1) / targetLength;
        spans.push_back({static_cast<std::int32_t>(first), static_cast<std::int32_t>(last),
                         static_cast<std::uint32_t>(std::min((first + 1) * targetLength, end) - begin),
                         static_cast<std::uint32_t>(end - std::max(last * targetLength, begin))});
    }
    return spans;
}

// The weight of source pixel i, one of the span's, along an axis of targetLength.
std::uint32_t WeightIn(const Span& span, std::int64_t i, std::int64_t targetLength) {
    if (i == span.first) {
        return span.firstWeight;
    }
    return i == span.last ? span.lastWeight : static_cast<std::uint32_t>(targetLength);
}

// The most pixels any span has between its first and its last.
std::int64_t MostWhole(const std::vector<Span>& spans) {
    std::int64_t most = 0;
    for (const Span& span : spans) {
        most = std::max<std::int64_t>(most, span.last - span.first - 1);
    }
    return most;
}

// n / d rounded down, by one multiplication: with m = ceil(2^64 / d), m × d = 2^64 + e for some
// 0 <= e < d, and n × m / 2^64 = n / d + n × e / (d × 2^64). The second term is below 1 / d when
// n × d <= 2^64, too little to carry n / d past the next whole number. The scalers divide sums
// below 256 × d by d < 2^28, so n × d < 2^64 always holds.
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

// Where the picture is read from: its rows as 24-bit BGR, asked for one after another in its
// reading order, a few held at once (enough for the rows under one texel row) in buffers of their
// own, indices expanded once each into them. Rows that lie in memory are not copied.
class BgrRows {
public:
    BgrRows(DecodedImage& picture, std::size_t rowsAtOnce, VectorUnit unit)
        : m_picture(picture),
          m_expansion(picture.palette, unit),
          m_indexed(IsIndexedForm(picture.header)),
          m_bitCount(picture.header.biBitCount),
          m_width(picture.header.biWidth),
          m_rowBytes(static_cast<std::size_t>(RowStride(24, picture.header.biWidth))),
          m_stored(m_indexed ? static_cast<std::size_t>(RowStride(m_bitCount, m_width)) : 0),
          m_buffers(rowsAtOnce * m_rowBytes),
          m_held(rowsAtOnce, -1),
          m_rows(rowsAtOnce, nullptr) {}

    // Row `row` from the bottom; stays valid while fewer than rowsAtOnce other rows are asked for.
    // Null from the first row on that the picture says is black with all after it.
    const BYTE* Row(std::int64_t row) {
        if (m_black && (m_picture.topDown ? row <= *m_black : row >= *m_black)) {
            return nullptr;
        }
        const std::size_t slot = static_cast<std::size_t>(row) % m_held.size();
        if (m_held[slot] != row) {
            BYTE* buffer = m_buffers.data() + slot * m_rowBytes;
            const BYTE* stored = m_picture.Row(row, m_indexed ? m_stored.data() : buffer);
            if (!stored) {
                m_black = row;
                return nullptr;
            }
            if (m_indexed) {
                m_expansion.Row(stored, m_bitCount, m_width, buffer);
                stored = buffer;
            }
            m_held[slot] = row;
            m_rows[slot] = stored;
        }
        return m_rows[slot];
    }

private:
    DecodedImage& m_picture;
    const PaletteExpansion m_expansion;
    bool m_indexed;
    int m_bitCount;
    std::int64_t m_width;
    std::size_t m_rowBytes;
    std::vector<BYTE> m_stored;          // one stored row of indices
    std::vector<BYTE> m_buffers;
    std::vector<std::int64_t> m_held;    // which row each buffer holds
    std::vector<const BYTE*> m_rows;     // where that row lies: its buffer, or the picture's memory
    std::optional<std::int64_t> m_black; // the first row of the black that ends the picture
};

// The picture rows under one texel row: the first by its weight, the whole ones after it (each
// weighing the target height), and the last by its weight.
struct RowsUnder {
    const BYTE* first;
    std::uint32_t firstWeight;
    std::vector<const BYTE*> whole;
    const BYTE* last;  // the first row with weight 0 when there is no other painted last row
    std::uint32_t lastWeight;
};

// Down, for kWhole whole rows: each byte's weighted sum over the rows, in one pass, the whole
// rows added without a multiplication.
template <int kWhole>
[[gnu::always_inline]] inline void SumDownOver(const RowsUnder& rows, std::uint32_t wholeWeight,
                                               std::size_t bytes, std::uint32_t* sums) {
    const BYTE* whole[kWhole > 0 ? kWhole : 1] = {};
    std::copy_n(rows.whole.data(), kWhole, whole);
    const BYTE* const first = rows.first;
    const BYTE* const last = rows.last;
    const std::uint32_t firstWeight = rows.firstWeight;
    const std::uint32_t lastWeight = rows.lastWeight;
    for (std::size_t n = 0; n < bytes; ++n) {
        std::uint32_t inner = 0;
        for (int k = 0; k < kWhole; ++k) {
            inner += whole[k][n];
        }
        sums[n] = firstWeight * first[n] + wholeWeight * inner + lastWeight * last[n];
    }
}

[[gnu::always_inline]] inline void SumDownIn(const RowsUnder& rows, std::uint32_t wholeWeight,
                                             std::size_t bytes, std::uint32_t* sums) {
    switch (rows.whole.size()) {
    case 0:
        return SumDownOver<0>(rows, wholeWeight, bytes, sums);
    case 1:
        return SumDownOver<1>(rows, wholeWeight, bytes, sums);
    case 2:
        return SumDownOver<2>(rows, wholeWeight, bytes, sums);
    case 3:
        return SumDownOver<3>(rows, wholeWeight, bytes, sums);
    default:
        break;
    }
    // Many rows under a texel row: a tall picture's few columns.
    SumDownOver<0>(rows, wholeWeight, bytes, sums);
    for (const BYTE* row : rows.whole) {
        for (std::size_t n = 0; n < bytes; ++n) {
            sums[n] += wholeWeight * row[n];
        }
    }
}

// What every scaler shares: the picture's axes as spans, the average's divisor (the area), and
// the rows.
struct ScaleDown {
    std::int64_t width;
    std::int64_t height;
    PictureSize fitted;
    std::vector<Span> across;
    std::vector<Span> up;
    std::uint64_t area;  // 1 < area < 2^28: more than 1024 pixels, within the pixel limit
    ExactDivision byArea;
    bool topDown;

    ScaleDown(const DecodedImage& picture, PictureSize fittedSize)
        : width(picture.header.biWidth),
          height(picture.header.biHeight),
          fitted(fittedSize),
          across(SpansOf(width, fitted.width)),
          up(SpansOf(height, fitted.height)),
          area(static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height)),
          byArea(area),
          topDown(picture.topDown) {}

    BYTE Average(std::uint64_t sum) const { return static_cast<BYTE>(byArea(sum + area / 2)); }

    // The picture rows under texel row y, asked for in the picture's reading order; false when
    // they are all black, and so are those beyond them. A black row adds nothing to the sums, so
    // a row past the picture's end is left out, and an edge row past it weighs nothing.
    bool RowsUnderTexelRow(std::int32_t y, BgrRows& source, RowsUnder& rows) const {
        const Span& span = up[y];
        const bool twoEdges = span.last > span.first;
        const BYTE* first = nullptr;
        const BYTE* last = nullptr;
        rows.whole.clear();
        auto wholeRow = [&](std::int64_t row) {
            if (const BYTE* pixels = source.Row(row)) {
                rows.whole.push_back(pixels);
            }
        };
        if (topDown) {
            last = twoEdges ? source.Row(span.last) : nullptr;
            for (std::int64_t row = span.last - 1; row > span.first; --row) {
                wholeRow(row);
            }
            first = source.Row(span.first);
        } else {
            first = source.Row(span.first);
            for (std::int64_t row = span.first + 1; row < span.last; ++row) {
                wholeRow(row);
            }
            last = twoEdges ? source.Row(span.last) : nullptr;
        }
        const BYTE* any = first ? first
                          : last ? last
                                 : rows.whole.empty() ? nullptr : rows.whole[0];
        if (!any) {
            return false;
        }
        rows.first = first ? first : any;
        rows.firstWeight = first ? span.firstWeight : 0;
        rows.last = last ? last : any;
        rows.lastWeight = last ? span.lastWeight : 0;
        return true;
    }
};

// Across, in 64 bits for any picture: each texel of one row from its footprint in the column
// sums, averaged and stored as red, green, blue.
void AverageAcrossAny(const ScaleDown& scale, const std::uint32_t* columnSums, BYTE* target) {
    for (std::int32_t x = 0; x < scale.fitted.width; ++x) {
        const Span& columns = scale.across[x];
        std::uint64_t blue = 0, green = 0, red = 0;
        for (std::int64_t i = columns.first; i <= columns.last; ++i) {
            const std::uint64_t w = WeightIn(columns, i, scale.fitted.width);
            const std::uint32_t* sums = columnSums + 3 * i;
            blue += w * sums[0];
            green += w * sums[1];
            red += w * sums[2];
        }
        target[3 * x] = scale.Average(red);
        target[3 * x + 1] = scale.Average(green);
        target[3 * x + 2] = scale.Average(blue);
    }
}

// A texel's columns for AverageAcrossInLanes: its first, and after it the same number of
// columns for every texel, mostWhole, added whole. A span's whole columns number mostWhole or
// one fewer (the spans of an axis differ in length by one pixel at most); where fewer, the last
// column is among those added whole, and its own weight is taken down by the target length to
// make up for it. Sums in 32-bit lanes may wrap meanwhile; a texel's total does not.
struct ColumnsOfTexel {
    std::uint32_t first;  // index of the first column's sums
    std::uint32_t last;   // index of the last column's sums
    std::uint32_t firstWeight;
    std::uint32_t lastWeight;
};

std::vector<ColumnsOfTexel> ColumnsOfTexels(const ScaleDown& scale, std::int64_t mostWhole) {
    const auto wholeWeight = static_cast<std::uint32_t>(scale.fitted.width);
    std::vector<ColumnsOfTexel> texels;
    texels.reserve(scale.across.size());
    for (const Span& span : scale.across) {
        const auto first = static_cast<std::uint32_t>(3 * span.first);
        if (span.last == span.first) {
            // The axis is not scaled: every span is one pixel, and mostWhole is 0.
            texels.push_back({first, first, span.firstWeight, 0});
            continue;
        }
        const std::int64_t whole = span.last - span.first - 1;
        const auto among = static_cast<std::uint32_t>(mostWhole - whole);
        texels.push_back({first, static_cast<std::uint32_t>(3 * span.last), span.firstWeight,
                          span.lastWeight - among * wholeWeight});
    }
    return texels;
}

// Blue, green, red and a spare lane: one column's sums in one vector, so that one addition or
// multiplication serves all three channels.
using Lanes = std::uint32_t __attribute__((vector_size(16)));

Lanes LanesAt(const std::uint32_t* sums) {
    Lanes lanes;
    std::memcpy(&lanes, sums, sizeof lanes);
    return lanes;
}

template <int kWhole>
[[gnu::always_inline]] inline void AverageAcrossOver(const ScaleDown& scale,
                                                     const ColumnsOfTexel* texels,
                                                     std::int64_t mostWhole,
                                                     const std::uint32_t* columnSums, BYTE* target) {
    // Held here, not read through scale after each store to target, which may alias it.
    const std::int32_t width = scale.fitted.width;
    const auto wholeWeight = static_cast<std::uint32_t>(width);
    const ExactDivision byArea = scale.byArea;
    const std::uint64_t half = scale.area / 2;
    const std::int64_t wholeCount = kWhole >= 0 ? kWhole : mostWhole;
    for (std::int32_t x = 0; x < width; ++x) {
        const ColumnsOfTexel texel = texels[x];
        const std::uint32_t* first = columnSums + texel.first;
        Lanes inner{};
        for (std::int64_t k = 1; k <= wholeCount; ++k) {
            inner += LanesAt(first + 3 * k);
        }
        const Lanes sum = texel.firstWeight * LanesAt(first) + wholeWeight * inner +
                          texel.lastWeight * LanesAt(columnSums + texel.last);
        target[3 * x] = static_cast<BYTE>(byArea(sum[2] + half));
        target[3 * x + 1] = static_cast<BYTE>(byArea(sum[1] + half));
        target[3 * x + 2] = static_cast<BYTE>(byArea(sum[0] + half));
    }
}

// Across, in 32-bit lanes for a picture whose texel sums fit them: each texel's whole columns
// are added without a multiplication, and only its two edge columns are weighted.
[[gnu::always_inline]] inline void AverageAcrossInLanesIn(const ScaleDown& scale,
                                                          const ColumnsOfTexel* texels,
                                                          std::int64_t mostWhole,
                                                          const std::uint32_t* columnSums,
                                                          BYTE* target) {
    switch (mostWhole) {
    case 0:
        return AverageAcrossOver<0>(scale, texels, mostWhole, columnSums, target);
    case 1:
        return AverageAcrossOver<1>(scale, texels, mostWhole, columnSums, target);
    case 2:
        return AverageAcrossOver<2>(scale, texels, mostWhole, columnSums, target);
    case 3:
        return AverageAcrossOver<3>(scale, texels, mostWhole, columnSums, target);
    default:
        return AverageAcrossOver<-1>(scale, texels, mostWhole, columnSums, target);
    }
}

// The loops that vector units speed up, each compiled once for every unit: the byte shuffle
// of a row's copy, and the wide additions and multiplications of the scaling.
struct RowLoops {
    void (*copyRow)(const BYTE* source, BYTE* target, std::int32_t width);
    void (*sumDown)(const RowsUnder& rows, std::uint32_t wholeWeight, std::size_t bytes,
                    std::uint32_t* sums);
    void (*averageAcrossInLanes)(const ScaleDown& scale, const ColumnsOfTexel* texels,
                                 std::int64_t mostWhole, const std::uint32_t* columnSums,
                                 BYTE* target);
};

#define DEFINE_ROW_LOOPS(unit, attribute)                                                        \
    attribute void CopyRow##unit(const BYTE* source, BYTE* target, std::int32_t width) {          \
        CopyRowIn(source, target, width);                                                        \
    }                                                                                            \
    attribute void SumDown##unit(const RowsUnder& rows, std::uint32_t wholeWeight,               \
                                 std::size_t bytes, std::uint32_t* sums) {                       \
        SumDownIn(rows, wholeWeight, bytes, sums);                                               \
    }                                                                                            \
    attribute void AverageAcrossInLanes##unit(const ScaleDown& scale, const ColumnsOfTexel* texels, \
                                              std::int64_t mostWhole,                           \
                                              const std::uint32_t* columnSums, BYTE* target) {   \
        AverageAcrossInLanesIn(scale, texels, mostWhole, columnSums, target);                    \
    }                                                                                            \
    constexpr RowLoops k##unit##Loops = {CopyRow##unit, SumDown##unit, AverageAcrossInLanes##unit};

DEFINE_ROW_LOOPS(Portable, )
#if defined(__x86_64__)
DEFINE_ROW_LOOPS(Ssse3, [[gnu::target("ssse3")]])
DEFINE_ROW_LOOPS(Avx2, [[gnu::target("avx2")]])
DEFINE_ROW_LOOPS(Avx512, [[gnu::target("arch=x86-64-v4")]])
#endif

// VBMI adds nothing these loops use: its byte permutes serve the palette's expansion.
const RowLoops& LoopsFor(VectorUnit unit) {
#if defined(__x86_64__)
    switch (unit) {
    case VectorUnit::Portable:
        break;
    case VectorUnit::Ssse3:
        return kSsse3Loops;
    case VectorUnit::Avx2:
        return kAvx2Loops;
    case VectorUnit::Avx512:
    case VectorUnit::Avx512Vbmi:
        return kAvx512Loops;
    }
#endif
    return kPortableLoops;
}

// The picture fits: copied row by row, pixel for pixel.
void CopyPicture(DecodedImage& picture, const TexturePlacement& place, BYTE* texels,
                 VectorUnit unit) {
    const std::int32_t width = picture.header.biWidth;
    const std::int32_t height = picture.header.biHeight;
    BgrRows source(picture, 1, unit);
    const auto copyRow = LoopsFor(unit).copyRow;
    for (std::int32_t n = 0; n < height; ++n) {
        const std::int32_t k = picture.topDown ? height - 1 - n : n;
        const BYTE* row = source.Row(k);
        if (!row) {
            break;
        }
        copyRow(row, TexelAt(place, texels, k, 0), width);
    }
}

// The picture is larger than the largest texture: each texel is the average of the picture
// over the texel's exact footprint (a box filter), in exact integer arithmetic, rounded. First
// down: the picture rows under one texel row, weighted, summed byte by byte (at most 255 ×
// height, so 32 bits hold it). Then across: each texel from its footprint in those sums. The
// texel rows go the way the picture's rows are read; the sums are the same either way.
void ScaleDownPicture(DecodedImage& picture, PictureSize fitted, const TexturePlacement& place,
                      BYTE* texels, VectorUnit unit) {
    if (fitted.width <= 0 || fitted.height <= 0) {
        return;
    }
    const ScaleDown scale(picture, fitted);
    // A texel's sum, at most 255 × the area, fits 32-bit lanes.
    const bool inLanes = scale.area <= std::uint64_t{0xFFFFFFFF} / 255;
    const std::size_t rowBytes = static_cast<std::size_t>(scale.width) * 3;
    const std::int64_t mostWhole = MostWhole(scale.across);
    const std::vector<ColumnsOfTexel> texelColumns =
        inLanes ? ColumnsOfTexels(scale, mostWhole) : std::vector<ColumnsOfTexel>{};
    // A spare sum past the last column, so that the lanes of any column may be loaded whole.
    std::vector<std::uint32_t> columnSums(rowBytes + 1);
    BgrRows source(picture, static_cast<std::size_t>(MostWhole(scale.up)) + 2, unit);
    const RowLoops& loops = LoopsFor(unit);
    RowsUnder rows{};
    const auto wholeWeight = static_cast<std::uint32_t>(scale.fitted.height);
    for (std::int32_t n = 0; n < scale.fitted.height; ++n) {
        const std::int32_t y = scale.topDown ? scale.fitted.height - 1 - n : n;
        if (!scale.RowsUnderTexelRow(y, source, rows)) {
            break;
        }
        loops.sumDown(rows, wholeWeight, rowBytes, columnSums.data());
        BYTE* target = TexelAt(place, texels, y, 0);
        if (inLanes) {
            loops.averageAcrossInLanes(scale, texelColumns.data(), mostWhole, columnSums.data(),
                                       target);
        } else {
            AverageAcrossAny(scale, columnSums.data(), target);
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

void TexelsFree::operator()(BYTE* texels) const {
    std::free(texels);
}

TextureImage BuildTexture(DecodedImage& picture, VectorUnit unit) {
    const PictureSize fitted = FittedSize(picture.header.biWidth, picture.header.biHeight);
    const TexturePlacement place = PlaceInTexture(fitted.width, fitted.height);

    const std::size_t bytes = static_cast<std::size_t>(place.side) * place.side * 3;
    // Black from the start: a large block comes as fresh zero pages, with nothing to clear.
    TextureImage texture{place.side,
                         std::unique_ptr<BYTE, TexelsFree>(static_cast<BYTE*>(std::calloc(bytes, 1)))};
    if (!texture.texels) {
        return {};
    }
    if (fitted.width == picture.header.biWidth && fitted.height == picture.header.biHeight) {
        CopyPicture(picture, place, texture.texels.get(), unit);
    } else {
        ScaleDownPicture(picture, fitted, place, texture.texels.get(), unit);
    }
    return texture;
}
