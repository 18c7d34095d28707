/*
 * Checks how a decoded picture becomes a square RGB texture: placement, shrinking to fit, channel
 * order, palettes, black rows and the vector loops. In-memory pictures hand their rows to
 * BuildTexture through Row, as a decoder would, and note the rows asked for. The texels that come
 * back are compared with values worked out by hand, with a slow exact average, or with a second
 * build of the same pixels by another route: 24-bit instead of indexed, top down instead of bottom
 * up, portable instead of vector loops. Picture rows and texel rows both count from the bottom.
 */
#include "display/texture_builder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "image/decoded_image.h"
#include "image/vector_unit.h"

namespace {

// Three bytes with no gap between them, in the order that 24-bit bitmap rows hold them, so a value
// can be copied straight into a row or a palette entry. Texels hold the channels the other way
// round, red first.
struct Bgr {
    BYTE blue, green, red;
};

// A picture in a block of exactly stride × height bytes, bottom row first, its padding bytes set
// to a value that no test pixel has. It notes the rows the builder asks for, and can say that
// the rows from blackFrom on are black, as a picture whose data ends early does.
class BlockPicture : public DecodedImage {
public:
    BlockPicture(LONG width, LONG height, int bitCount)
        : stride_(RowStride(bitCount, width)), block_(stride_ * (height > 0 ? height : 0), kPadding) {
        header = BottomUpBgrHeader(width, height);
        header.biBitCount = static_cast<WORD>(bitCount);
    }

    const BYTE* Row(std::int64_t row, BYTE* /*buffer*/) override {
        // Noted before the black check, so a row that is answered with nullptr also counts as
        // asked for.
        asked.push_back(row);
        // The first test is whether blackFrom is set, not whether it is nonzero: a blackFrom of 0
        // read bottom up makes the whole picture black. "From blackFrom on" follows the reading
        // order, so top down it covers blackFrom and the rows below it.
        if (blackFrom && (topDown ? row <= *blackFrom : row >= *blackFrom)) {
            return nullptr;
        }
        return block_.data() + row * stride_;
    }

    static constexpr BYTE kPadding = 0xEE;
    std::optional<std::int64_t> blackFrom;
    std::vector<std::int64_t> asked;

protected:
    // Must stay declared before block_: members are initialised in the order of declaration, and
    // the size of block_ is computed from stride_.
    std::int64_t stride_;
    std::vector<BYTE> block_;
};

// A 24-bit picture of these pixels.
class TestPicture final : public BlockPicture {
public:
    TestPicture(LONG width, LONG height, const std::function<Bgr(LONG column, LONG row)>& pixel)
        : BlockPicture(width, height, 24) {
        for (LONG row = 0; row < height; ++row) {
            for (LONG column = 0; column < width; ++column) {
                const Bgr bgr = pixel(column, row);
                std::memcpy(&block_[row * stride_ + 3 * column], &bgr, 3);
            }
        }
    }
};

const BYTE* Texel(const TextureImage& texture, LONG row, LONG column) {
    // Texel rows are packed, three bytes a texel with no padding, unlike the picture's rows, which
    // step by stride_.
    return texture.texels.get() + (static_cast<std::size_t>(row) * texture.side + column) * 3;
}

std::vector<BYTE> Texels(const TextureImage& texture) {
    return {texture.texels.get(), texture.texels.get() + std::size_t(texture.side) * texture.side * 3};
}

bool IsBlack(const TextureImage& texture, LONG row, LONG column) {
    const BYTE* t = Texel(texture, row, column);
    return t[0] == 0 && t[1] == 0 && t[2] == 0;
}

TEST(RowStride, TwentyFourBitRowsArePaddedToWholeWords) {
    // Each row is rounded up to a multiple of four bytes: 101 pixels take 303 bytes and so a
    // stride of 304, while 100 pixels take exactly 300 and get no padding.
    const struct {
        int width;
        std::int64_t stride;
    } cases[] = {{0, 0}, {1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {100, 300}, {101, 304},
                 {129, 388}, {1024, 3072}};
    for (const auto& c : cases) {
        EXPECT_EQ(RowStride(24, c.width), c.stride) << "width " << c.width;
    }
}

struct PlacementCase {
    LONG width, height;
    std::int32_t side, rowOffset, columnOffset;
};

// Each pixel tells its own position, so a texel shows where it came from.
Bgr PositionPixel(LONG column, LONG row) {
    // The constant red of 255 tells a picture pixel from the black margin even at column 0, row 0,
    // where blue and green are both 0. The remainders by 251 keep the values in a byte and repeat
    // out of step with sides that are powers of two.
    return {static_cast<BYTE>(column % 251), static_cast<BYTE>(row % 251), 255};
}

TEST(TextureBuilder, CentresEachPictureOnBlackInTheSmallestSideThatHoldsIt) {
    // The side is the smallest power of two, from 128 up, that holds both dimensions, and each
    // offset is half the spare room, rounded down. For 3 x 2 in 128 the row offset is (128 - 2) /
    // 2 = 63 and the column offset 125 / 2 = 62, so an odd spare texel goes to the right or the
    // top.
    const PlacementCase cases[] = {
        {100, 80, 128, 24, 14},   {101, 101, 128, 13, 13},  {128, 128, 128, 0, 0},
        {129, 129, 256, 63, 63},  {300, 200, 512, 156, 106}, {640, 480, 1024, 272, 192},
        {1024, 768, 1024, 128, 0}, {1, 1, 128, 63, 63},     {3, 2, 128, 63, 62},
        {100, 300, 512, 106, 206}, {300, 100, 512, 206, 106}, {256, 1, 256, 127, 0},
        {257, 1, 512, 255, 127},  {512, 512, 512, 0, 0},    {513, 2, 1024, 511, 255},
        {1024, 1024, 1024, 0, 0},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const TexturePlacement place = PlaceInTexture(c.width, c.height);
        EXPECT_EQ(place.side, c.side);
        EXPECT_EQ(place.rowOffset, c.rowOffset);
        EXPECT_EQ(place.columnOffset, c.columnOffset);

        TestPicture picture(c.width, c.height, PositionPixel);
        const TextureImage texture = BuildTexture(picture);
        ASSERT_TRUE(texture.texels);
        ASSERT_EQ(texture.side, c.side);
        int wrong = 0;
        for (LONG row = 0; row < c.side; ++row) {
            for (LONG column = 0; column < c.side; ++column) {
                // The texel's position within the picture; a negative value or one past the
                // picture's size means the margin, which must be black.
                const LONG k = row - c.rowOffset;
                const LONG x = column - c.columnOffset;
                const BYTE* texel = Texel(texture, row, column);
                const bool inside = k >= 0 && k < c.height && x >= 0 && x < c.width;
                const Bgr expected = inside ? PositionPixel(x, k) : Bgr{0, 0, 0};
                if (texel[0] != expected.red || texel[1] != expected.green ||
                    texel[2] != expected.blue) {
                    ADD_FAILURE_AT(__FILE__, __LINE__) << "texel row " << row << " column " << column;
                    // Five wrong texels end the whole test, since one misplaced picture could
                    // otherwise report up to a million failures.
                    if (++wrong == 5) {
                        return;
                    }
                }
            }
        }
    }
}

TEST(TextureBuilder, TurnsBlueGreenRedIntoRedGreenBlue) {
    TestPicture picture(1, 1, [](LONG, LONG) { return Bgr{10, 20, 30}; });
    const TextureImage texture = BuildTexture(picture);
    ASSERT_TRUE(texture.texels);
    // The single pixel sits at row and column (128 - 1) / 2 = 63 of the smallest texture.
    const BYTE* texel = Texel(texture, 63, 63);
    EXPECT_EQ(texel[0], 30);
    EXPECT_EQ(texel[1], 20);
    EXPECT_EQ(texel[2], 10);
}

TEST(TextureBuilder, AnEmptyPictureGivesAnAllBlackTexture) {
    // The side still follows the dimension that is not zero: 0 x 200 needs 256, and 0 x 3000 stops
    // at the largest side, 1024. With no pixels to place, every texel must be cleared to black
    // rather than left unset.
    const struct {
        LONG width, height;
        std::int32_t side;
    } cases[] = {{0, 0, 128}, {0, 100, 128}, {100, 0, 128}, {0, 200, 256}, {0, 3000, 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        TestPicture picture(c.width, c.height, PositionPixel);
        const TextureImage texture = BuildTexture(picture);
        ASSERT_TRUE(texture.texels);
        EXPECT_EQ(texture.side, c.side);
        const std::vector<BYTE> black(static_cast<std::size_t>(c.side) * c.side * 3, 0);
        EXPECT_EQ(Texels(texture), black);
    }
}

TEST(FittedSize, LargePicturesShrinkToFitWithTheirAspectKept) {
    // Pictures of up to 1024 a side keep their size; beyond that the longer side becomes 1024 and
    // the other shrinks in proportion. For 1000 x 3000 the width is 1000 × 1024 / 3000 = 341.3,
    // giving 341. A side never falls to 0: 5000 x 1 would have a height of 0.2 and keeps 1.
    const struct {
        LONG width, height;
        PictureSize fitted;
    } cases[] = {
        {1024, 1024, {1024, 1024}}, {1024, 7, {1024, 7}},     {1025, 1025, {1024, 1024}},
        {2000, 1000, {1024, 512}},  {1000, 3000, {341, 1024}}, {4000, 3000, {1024, 768}},
        {3000, 4000, {768, 1024}},  {4032, 3024, {1024, 768}}, {3001, 7, {1024, 2}},
        {5000, 1, {1024, 1}},       {1, 5000, {1, 1024}},
    };
    for (const auto& c : cases) {
        const PictureSize fitted = FittedSize(c.width, c.height);
        EXPECT_EQ(fitted.width, c.fitted.width) << c.width << " x " << c.height;
        EXPECT_EQ(fitted.height, c.fitted.height) << c.width << " x " << c.height;
    }
}

// Quarters in four colours: red bottom left, green bottom right, blue top left, white top right.
std::function<Bgr(LONG, LONG)> Quarters(LONG width, LONG height) {
    // Captures the sizes by value, because the returned function outlives this call. Row 0 is the
    // bottom row, so the larger rows form the top half.
    return [=](LONG column, LONG row) {
        const bool right = column >= width / 2;
        const bool top = row >= height / 2;
        if (top) {
            return right ? Bgr{255, 255, 255} : Bgr{255, 0, 0};
        }
        return right ? Bgr{0, 255, 0} : Bgr{0, 0, 255};
    };
}

TEST(TextureBuilder, AScaledDownPictureIsCentredUprightAndUnmirrored) {
    TestPicture wide(2000, 1000, Quarters(2000, 1000));
    const TextureImage texture = BuildTexture(wide);
    ASSERT_EQ(texture.side, 1024);
    // 1024 × 512 from row 256: black rows below and above, colours in their quarters.
    const struct {
        LONG row, column;
        BYTE red, green, blue;
    } probes[] = {
        {255, 10, 0, 0, 0},     {256, 0, 255, 0, 0},       {256, 1023, 0, 255, 0},
        {767, 0, 0, 0, 255},    {767, 1023, 255, 255, 255}, {768, 1023, 0, 0, 0},
        {400, 500, 255, 0, 0},  {400, 530, 0, 255, 0},     {600, 500, 0, 0, 255},
    };
    for (const auto& p : probes) {
        const BYTE* texel = Texel(texture, p.row, p.column);
        EXPECT_EQ(texel[0], p.red) << "row " << p.row << " column " << p.column;
        EXPECT_EQ(texel[1], p.green) << "row " << p.row << " column " << p.column;
        EXPECT_EQ(texel[2], p.blue) << "row " << p.row << " column " << p.column;
    }
}

TEST(TextureBuilder, ATallScaledDownPictureKeepsItsSideMarginsBlack) {
    TestPicture tall(1000, 3000, [](LONG, LONG) { return Bgr{1, 2, 3}; });
    const TextureImage texture = BuildTexture(tall);
    ASSERT_EQ(texture.side, 1024);
    // The fitted width is 341, so the left margin is (1024 - 341) / 2 = 341 columns and the
    // picture fills columns 341 to 681. The probes stand on both sides of each edge, in the
    // bottom, a middle and the top row.
    for (LONG row : {0, 511, 1023}) {
        EXPECT_TRUE(IsBlack(texture, row, 340)) << row;
        EXPECT_FALSE(IsBlack(texture, row, 341)) << row;
        EXPECT_FALSE(IsBlack(texture, row, 681)) << row;
        EXPECT_TRUE(IsBlack(texture, row, 682)) << row;
    }
}

TEST(TextureBuilder, ScalingDownAveragesEachTexelsExactFootprint) {
    // 1536 → 1024: each texel covers one and a half pixels. Red cycles 30, 90, 150 across,
    // green 60, 0, 240 up: texels alternate (30 + 90 / 2) / 1.5 = 50 and (90 / 2 + 150) / 1.5
    // = 130 across, and 40 and 160 up. Dropping pixels instead would give 30, 90 or 150.
    TestPicture picture(1536, 1536, [](LONG column, LONG row) {
        const BYTE reds[] = {30, 90, 150};
        const BYTE greens[] = {60, 0, 240};
        return Bgr{77, greens[row % 3], reds[column % 3]};
    });
    const TextureImage texture = BuildTexture(picture);
    ASSERT_EQ(texture.side, 1024);
    int wrong = 0;
    for (LONG row = 0; row < 1024 && wrong < 5; ++row) {
        for (LONG column = 0; column < 1024 && wrong < 5; ++column) {
            const BYTE* texel = Texel(texture, row, column);
            // Two texels cover three pixels, exactly one cycle of the colours, so the expected
            // value depends only on whether the column or row is even. The picture fills the
            // texture, so there is no margin to allow for.
            const BYTE red = column % 2 == 0 ? 50 : 130;
            const BYTE green = row % 2 == 0 ? 40 : 160;
            if (texel[0] != red || texel[1] != green || texel[2] != 77) {
                ++wrong;
                ADD_FAILURE() << "row " << row << " column " << column << ": " << int{texel[0]}
                              << "," << int{texel[1]} << "," << int{texel[2]};
            }
        }
    }
}

TEST(TextureBuilder, AUniformPictureStaysUniformAtAwkwardScales) {
    // Sizes that do not divide evenly into their fitted size, so pixels are split between
    // neighbouring texels in changing shares. If a texel's weights did not add up to the whole, or
    // rounding lost a part, the flat colour would shift by one somewhere.
    const struct {
        LONG width, height;
    } cases[] = {{1025, 1025}, {3001, 7}, {7, 3001}, {2047, 1031}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        TestPicture picture(c.width, c.height, [](LONG, LONG) { return Bgr{250, 130, 17}; });
        const TextureImage texture = BuildTexture(picture);
        ASSERT_TRUE(texture.texels);
        const PictureSize fitted = FittedSize(c.width, c.height);
        // The margins come from the fitted size, not the original one, as the picture is centred
        // after shrinking.
        const TexturePlacement place = PlaceInTexture(fitted.width, fitted.height);
        int wrong = 0;
        for (LONG row = 0; row < texture.side && wrong < 5; ++row) {
            for (LONG column = 0; column < texture.side && wrong < 5; ++column) {
                const bool inside = row >= place.rowOffset && row < place.rowOffset + fitted.height &&
                                    column >= place.columnOffset &&
                                    column < place.columnOffset + fitted.width;
                const BYTE* texel = Texel(texture, row, column);
                const bool asExpected = inside ? texel[0] == 17 && texel[1] == 130 && texel[2] == 250
                                               : IsBlack(texture, row, column);
                if (!asExpected) {
                    ++wrong;
                    ADD_FAILURE() << "row " << row << " column " << column;
                }
            }
        }
    }
}

// A well-mixed value for each position and channel, so that any texel taken from the wrong
// pixels or weighed wrongly shows.
BYTE Mixed(LONG column, LONG row, unsigned channel) {
    // Unsigned arithmetic wraps around by definition, so the products may overflow and still give
    // the same value everywhere. Each input has its own multiplier, so swapping column and row or
    // changing the channel changes the hash. The result is taken from the top byte, which the last
    // multiplication mixes most.
    std::uint32_t h = static_cast<std::uint32_t>(column) * 73856093u ^
                      static_cast<std::uint32_t>(row) * 19349663u ^ channel * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return static_cast<BYTE>(h >> 24);
}

Bgr MixedPixel(LONG column, LONG row) {
    return {Mixed(column, row, 0), Mixed(column, row, 1), Mixed(column, row, 2)};
}

// The texel at (x, y) of the fitted picture, straight from the definition: the overlap of each
// pixel with the texel's footprint, in units of 1 / (fitted width × fitted height) of a pixel,
// times the pixel, summed, then divided by the picture's area and rounded.
std::vector<BYTE> ReferenceScaledTexel(LONG width, LONG height, PictureSize fitted, LONG x, LONG y,
                                       const std::function<Bgr(LONG, LONG)>& pixel) {
    // Scales positions by source × target to stay in whole numbers: pixel i covers i × target to
    // (i + 1) × target, and texel t covers t × source to (t + 1) × source. From 1536 to 1024,
    // pixel 1 spans 1024 to 2048 and texel 0 spans 0 to 1536, so they share 512, half of a pixel's
    // 1024. Ranges that do not meet give 0.
    auto overlap = [](std::int64_t i, std::int64_t t, std::int64_t source, std::int64_t target) {
        return std::max<std::int64_t>(
            0, std::min((i + 1) * target, (t + 1) * source) - std::max(i * target, t * source));
    };
    std::uint64_t sums[3] = {};
    // Visits only the pixels that touch the footprint. The - 1 leaves out a pixel that begins just
    // where the texel ends: its weight would be 0, and for the last texel it would lie outside the
    // picture. At 1025 to 1024, texel 0 reads pixels 0 and 1, and texel 1023 reads 1023 and 1024.
    for (std::int64_t row = y * height / fitted.height; row <= ((y + 1) * height - 1) / fitted.height; ++row) {
        for (std::int64_t column = x * width / fitted.width;
             column <= ((x + 1) * width - 1) / fitted.width; ++column) {
            const std::uint64_t weight = static_cast<std::uint64_t>(overlap(column, x, width, fitted.width)) *
                                         overlap(row, y, height, fitted.height);
            const Bgr p = pixel(static_cast<LONG>(column), static_cast<LONG>(row));
            sums[0] += weight * p.red;
            sums[1] += weight * p.green;
            sums[2] += weight * p.blue;
        }
    }
    // Along each axis a texel's overlaps add up to the source size, so its weights total width ×
    // height. Adding half of that before dividing rounds to the nearest value instead of down.
    const std::uint64_t area = static_cast<std::uint64_t>(width) * height;
    return {static_cast<BYTE>((sums[0] + area / 2) / area), static_cast<BYTE>((sums[1] + area / 2) / area),
            static_cast<BYTE>((sums[2] + area / 2) / area)};
}

struct PictureDimensions {
    LONG width, height;
};

// Builds each picture's texture and compares every rowStep-th texel row with the reference.
void ExpectReferenceAverages(std::initializer_list<PictureDimensions> cases, LONG rowStep) {
    for (const PictureDimensions& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        TestPicture picture(c.width, c.height, MixedPixel);
        const TextureImage texture = BuildTexture(picture);
        // A failed ASSERT here returns from this helper only, which skips its remaining cases but
        // not the rest of the calling test.
        ASSERT_TRUE(texture.texels);
        const PictureSize fitted = FittedSize(c.width, c.height);
        const TexturePlacement place = PlaceInTexture(fitted.width, fitted.height);
        int wrong = 0;
        for (LONG y = 0; y < fitted.height && wrong < 5; y += rowStep) {
            for (LONG x = 0; x < fitted.width && wrong < 5; ++x) {
                const std::vector<BYTE> expected =
                    ReferenceScaledTexel(c.width, c.height, fitted, x, y, MixedPixel);
                const BYTE* texel = Texel(texture, place.rowOffset + y, place.columnOffset + x);
                if (!std::equal(expected.begin(), expected.end(), texel)) {
                    ++wrong;
                    ADD_FAILURE() << "texel " << x << ", " << y;
                }
            }
        }
    }
}

TEST(TextureBuilder, ScaledTexelsAreExactlyTheReferenceAverage) {
    // Covers shrinking along one axis while the other stays at a single row or column, near-equal
    // sizes where most texels mix two pixels, and up to 64 source columns for one texel.
    ExpectReferenceAverages({{1025, 1}, {1, 1025}, {1025, 1025}, {3001, 7}, {7, 3001},
                             {2047, 1031}, {1537, 2050}, {4099, 3}, {65535, 2}},
                            1);
}

// Past 2^32 / 255 pixels a texel's sum may not fit 32 bits: such pictures are averaged in 64
// bits, to the same exact result. Every seventh texel row is checked.
TEST(TextureBuilder, PicturesWhoseSumsPass32BitsAreExactlyAveraged) {
    // The limit is 2^32 / 255, about 16,843,009 pixels. 4105 x 4105 has 16,851,025 and 65535 x 258
    // has 16,908,030, both just past it, while 4104 x 4104 with 16,842,816 would still be below.
    ExpectReferenceAverages({{4105, 4105}, {65535, 258}}, 7);
}

TEST(TextureBuilder, WhitePicturesStayWhiteAtTheLargestSums) {
    // Just inside the 32-bit range: 4093 × 4093 × 255 = 4,271,925,495, and adding half the area
    // for rounding gives 4,280,301,819, still under 2^32 = 4,294,967,296. A sum that wrapped would
    // turn white into a darker value. The square picture fills the texture, so every byte must be
    // 255.
    TestPicture picture(4093, 4093, [](LONG, LONG) { return Bgr{255, 255, 255}; });
    const TextureImage texture = BuildTexture(picture);
    ASSERT_TRUE(texture.texels);
    int wrong = 0;
    for (std::size_t n = 0; n < std::size_t(1024) * 1024 * 3 && wrong < 5; ++n) {
        if (texture.texels.get()[n] != 255) {
            ++wrong;
            ADD_FAILURE() << "byte " << n;
        }
    }
}

// The same picture in the indexed form: indices of bitCount bits in the bitmap file's row
// layout, most significant bits first, with a palette of its own colours.
class IndexedTestPicture final : public BlockPicture {
public:
    IndexedTestPicture(LONG width, LONG height, int bitCount,
                       const std::function<int(LONG column, LONG row)>& index)
        : BlockPicture(width, height, bitCount) {
        const int perByte = 8 / bitCount;
        for (LONG row = 0; row < height; ++row) {
            BYTE* indices = &block_[row * stride_];
            // The block starts out filled with kPadding, and the indices are added with OR, so the
            // bytes that hold them must be zero first. The count is rounded up to whole bytes and
            // leaves the row's padding as it was: 101 pixels of 2 bits clear 26 of the 28 bytes.
            std::fill(indices, indices + (width + perByte - 1) / perByte, 0);
            for (LONG column = 0; column < width; ++column) {
                // The first pixel of a byte takes its highest bits. With 2 bits, column 5 is the
                // second pixel of byte 1 and is shifted by 8 - 2 × 2 = 4, into bits 5 and 4. The
                // index must be below 1 << bitCount, or it would spill into its neighbour.
                const int shift = 8 - bitCount * (1 + column % perByte);
                indices[column / perByte] |= static_cast<BYTE>(index(column, row) << shift);
            }
        }
        // All 256 entries are set whatever the bit count, so an index decoded too wide picks a
        // wrong colour instead of an unset one.
        for (int i = 0; i < 256; ++i) {
            const Bgr colour = PaletteColour(i);
            std::memcpy(palette[i], &colour, 3);
        }
    }

    static Bgr PaletteColour(int index) { return MixedPixel(index, 7777); }
};

// An indexed picture gives exactly the texels of its colours as 24-bit pixels, copied or scaled.
TEST(TextureBuilder, IndexedPicturesGiveTheTexelsOfTheirColours) {
    const struct {
        LONG width, height;
        int bitCount;
    } cases[] = {{1, 1, 1},       {101, 37, 2},    {1024, 3, 4},    {1023, 1024, 8},
                 {1025, 1025, 1}, {3001, 7, 2},    {7, 3001, 4},    {2047, 1031, 8},
                 {4000, 3000, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.bitCount << " bits");
        // The remainder keeps the index within bitCount bits. Both pictures below use this same
        // function, so they differ only in how the colours are stored.
        const auto index = [&c](LONG column, LONG row) {
            return Mixed(column, row, 0) % (1 << c.bitCount);
        };
        std::vector<BYTE> expected;
        {
            // The reference holds the looked-up colours directly. The inner scope frees it, up to
            // 36 million bytes at 4000 x 3000, before the indexed picture is made.
            TestPicture picture(c.width, c.height, [&index](LONG column, LONG row) {
                return IndexedTestPicture::PaletteColour(index(column, row));
            });
            expected = Texels(BuildTexture(picture));
        }
        IndexedTestPicture picture(c.width, c.height, c.bitCount, index);
        EXPECT_TRUE(Texels(BuildTexture(picture)) == expected);
    }
}

// Black rows at the top that the picture tells of, as it comes to them, are not read, and the
// texels are those of the whole picture.
TEST(TextureBuilder, BlackTopRowsAreSkippedWithTheSameTexels) {
    const struct {
        LONG width, height, blackTopRows;
    } cases[] = {{3000, 2000, 1999}, {3000, 2000, 1000}, {3000, 2000, 2000}, {2000, 3000, 2997},
                 {500, 300, 299}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.blackTopRows);
        // The number of rows from the bottom that hold colour, which is also the index of the
        // first black row. It is 0 when all 2000 rows are black, so that the first row asked for
        // already ends the reading.
        const LONG painted = c.height - c.blackTopRows;
        const auto pixel = [painted](LONG column, LONG row) {
            return row < painted ? MixedPixel(column, row) : Bgr{0, 0, 0};
        };
        TestPicture picture(c.width, c.height, pixel);
        const std::vector<BYTE> whole = Texels(BuildTexture(picture));
        // Rows above the painted ones now hold what must not be read.
        TestPicture told(c.width, c.height, [painted](LONG column, LONG row) {
            // White where the reference is black: a single one of these rows blended into a texel,
            // above all one that straddles the edge of the painted rows, would brighten it.
            return row < painted ? MixedPixel(column, row) : Bgr{255, 255, 255};
        });
        told.blackFrom = painted;
        EXPECT_TRUE(Texels(BuildTexture(told)) == whole);
        // Once told, the builder asks for no row after it.
        EXPECT_EQ(told.asked.back(), painted);
    }
}

// A bitmap file's rows can be read only in the file's order, bottom row first or top row first,
// and each once: the builder asks for them so, copying or scaling, and either order gives the
// same texels, sums past 32 bits included.
TEST(TextureBuilder, EitherReadingOrderAsksForEachRowOnceAndGivesTheSameTexels) {
    const struct {
        LONG width, height;
        int bitCount;  // 24, or the indices' bits
    } cases[] = {{700, 500, 24}, {1025, 1025, 24}, {2047, 1031, 24}, {3001, 7, 24},
                 {7, 3001, 24},  {4105, 4105, 24}, {333, 77, 4},     {2047, 1031, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.bitCount << " bits");
        std::unique_ptr<BlockPicture> picture;
        if (c.bitCount == 24) {
            picture = std::make_unique<TestPicture>(c.width, c.height, MixedPixel);
        } else {
            picture = std::make_unique<IndexedTestPicture>(
                c.width, c.height, c.bitCount,
                [&c](LONG column, LONG row) { return Mixed(column, row, 2) % (1 << c.bitCount); });
        }
        std::vector<std::int64_t> everyRow(static_cast<std::size_t>(c.height));
        std::iota(everyRow.begin(), everyRow.end(), 0);
        const std::vector<BYTE> bottomUp = Texels(BuildTexture(*picture));
        // Comparing the whole list checks three things at once: no row is left out, none is asked
        // for twice, and the order is the file's.
        EXPECT_TRUE(picture->asked == everyRow);
        // The list must be emptied between the builds, as it would otherwise still hold the first
        // pass. Setting topDown changes only the reading order: the pixels stay in the same block
        // and row numbers still count from the bottom, so the second pass must ask for height - 1
        // down to 0.
        picture->asked.clear();
        picture->topDown = true;
        EXPECT_TRUE(Texels(BuildTexture(*picture)) == bottomUp);
        std::reverse(everyRow.begin(), everyRow.end());
        EXPECT_TRUE(picture->asked == everyRow);
    }
}

// The texels BuildTexture makes of the picture with the unit's loops.
std::vector<BYTE> TexelsBuiltWith(DecodedImage& picture, VectorUnit unit) {
    const TextureImage texture = BuildTexture(picture, unit);
    EXPECT_TRUE(texture.texels);
    return Texels(texture);
}

// Every vector unit's loops give the portable loops' bytes, on each unit this processor runs.
class VectorUnitPath : public testing::TestWithParam<VectorUnit> {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so no instruction the processor
        // lacks is executed, and the result shows as skipped rather than passed.
        if (!CanRun(GetParam())) {
            GTEST_SKIP() << "this processor cannot run it";
        }
    }
};

TEST_P(VectorUnitPath, TexturesAreThoseOfThePortablePath) {
    const struct {
        LONG width, height;
        int bitCount;  // 24, or the indices' bits
    } cases[] = {
        // Copied: row tails of every length the five-pixel steps leave.
        {1, 1, 24}, {6, 2, 24}, {7, 3, 24}, {1021, 5, 24}, {1024, 1024, 24}, {333, 77, 8},
        // Scaled: texels of zero to many whole columns and rows, sums past 32 bits included.
        {1025, 1025, 24}, {2047, 1031, 24}, {3001, 7, 24}, {7, 3001, 24}, {6000, 4000, 24},
        {2047, 1031, 8}, {3001, 9, 4}, {1500, 1100, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.bitCount << " bits");
        const auto colour = [](LONG column, LONG row) { return MixedPixel(column, row); };
        const auto index = [&c](LONG column, LONG row) {
            return Mixed(column, row, 1) % (1 << c.bitCount);
        };
        std::vector<BYTE> portable, forced;
        if (c.bitCount == 24) {
            TestPicture picture(c.width, c.height, colour);
            // The same picture serves both builds, because reading its rows changes nothing but
            // the list of rows asked for.
            portable = TexelsBuiltWith(picture, VectorUnit::Portable);
            forced = TexelsBuiltWith(picture, GetParam());
        } else {
            IndexedTestPicture picture(c.width, c.height, c.bitCount, index);
            portable = TexelsBuiltWith(picture, VectorUnit::Portable);
            forced = TexelsBuiltWith(picture, GetParam());
        }
        EXPECT_TRUE(portable == forced);
    }
}

TEST_P(VectorUnitPath, PaletteRowsAreThoseOfThePortablePathAndStayInTheRow) {
    BYTE palette[256][3];
    for (int i = 0; i < 256; ++i) {
        const Bgr colour = MixedPixel(i, 4242);
        std::memcpy(palette[i], &colour, 3);
    }
    const PaletteExpansion portable(palette, VectorUnit::Portable);
    const PaletteExpansion forced(palette, GetParam());
    constexpr BYTE kBeyond = 0xA5;
    // Widths around the 64 pixels a permute takes at once.
    for (std::int64_t width = 0; width <= 300; ++width) {
        for (int bitCount : {1, 2, 4, 8}) {
            // The extra byte keeps the buffer from being empty at width 0. All of it is filled
            // with mixed values, unused bits and padding included, so indices decoded past the
            // width give stray colours rather than quiet zeros.
            std::vector<BYTE> indices(static_cast<std::size_t>(RowStride(bitCount, width)) + 1);
            for (std::size_t n = 0; n < indices.size(); ++n) {
                indices[n] = Mixed(static_cast<LONG>(n), static_cast<LONG>(width), 2);
            }
            // Room for the row's three bytes a pixel, then 64 guard bytes. Both outputs start from
            // the same contents, so a byte that one of the paths fails to write shows up as a
            // difference too.
            std::vector<BYTE> expected(static_cast<std::size_t>(3 * width) + 64, kBeyond);
            std::vector<BYTE> got = expected;
            portable.Row(indices.data(), bitCount, width, expected.data());
            forced.Row(indices.data(), bitCount, width, got.data());
            ASSERT_TRUE(got == expected) << width << " pixels of " << bitCount << " bits";
            // Equality alone would miss both paths writing past the row in the same way. As the
            // buffers are already known to be equal, checking the guard of one covers the other.
            EXPECT_TRUE(std::all_of(got.end() - 64, got.end(), [](BYTE b) { return b == kBeyond; }))
                << width << " pixels of " << bitCount << " bits";
        }
    }
}

const char* VectorUnitName(VectorUnit unit) {
    // There is no default, so a compiler that warns of unhandled enumerators can point to a unit
    // that has no name here.
    switch (unit) {
    case VectorUnit::Portable:
        break;
    case VectorUnit::Ssse3:
        return "Ssse3";
    case VectorUnit::Avx2:
        return "Avx2";
    case VectorUnit::Avx512:
        return "Avx512";
    case VectorUnit::Avx512Vbmi:
        return "Avx512Vbmi";
    }
    return "Portable";
}

// Portable is left out, being the reference the others are compared with. A unit added here also
// needs its case in VectorUnitName: test names must be unique, and two units falling through to
// "Portable" would clash.
const VectorUnit kForcedUnits[] = {VectorUnit::Ssse3, VectorUnit::Avx2, VectorUnit::Avx512,
                                   VectorUnit::Avx512Vbmi};

// The name function puts the unit at the end of each test's name, as in
// EveryUnit/VectorUnitPath.TexturesAreThoseOfThePortablePath/Avx2, in place of a bare index.
// GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    EveryUnit, VectorUnitPath, testing::ValuesIn(kForcedUnits),
    [](const testing::TestParamInfo<VectorUnit>& info) { return VectorUnitName(info.param); });

}  // namespace
