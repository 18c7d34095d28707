/*
 * Fits a picture into a black-bordered square texture, either by picking one pixel per texel or by
 * averaging the pixels in each texel's cell. Both ways start with MakeSquare, which allocates the
 * square and finds the first texel to write, and both return null texels when that allocation
 * fails. ReleaseSampledTexture works out the byte count from side, so side must stay unchanged
 * until then.
 */
#include "sampled_texture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fresh_pages.h"
#include "reference_fit.h"

namespace {

constexpr int kSmallestSide = 128;

std::size_t Bytes(int side) { return std::size_t(side) * side * 3; }

// The picture's pixel x of a row in blue, green, red or red, green, blue order (rgb).
const unsigned char* Pixel(const PixelRows& picture, const unsigned char* row, int x) {
    // A palette entry takes four bytes, blue first, so palette pixels come out in Bgr order and
    // the fourth byte goes unread.
    return picture.form == PixelRows::Form::Palette8 ? picture.palette + 4 * row[x] : row + 3 * x;
}

// A black square texture for the fitted picture, and where the picture's bottom left texel is.
struct EmptySquare {
    SampledTexture texture;
    ReferenceSize fitted;
    std::size_t firstTexel;  // byte offset of the picture's bottom left texel
};

// The side doubles from 128 until the longer fitted side fits: 300 gives 512. A fitted 1024 × 768
// picture leaves 256 spare rows, so it starts at row 128, byte 128 × 1024 × 3 = 393216.
EmptySquare MakeSquare(const PixelRows& picture) {
    const ReferenceSize fitted = ReferenceFit(picture.width, picture.height);
    int side = kSmallestSide;
    while (side < std::max(fitted.width, fitted.height)) {
        side *= 2;
    }
    // Fresh pages are black already, so only the picture's own texels are written.
    const std::size_t first =
        (std::size_t((side - fitted.height) / 2) * side + (side - fitted.width) / 2) * 3;
    return {{FreshPages(Bytes(side)), side}, fitted, first};
}

// Swaps the outer channels unless they are red first. Values must be 0 to 255, as the casts drop
// higher bits.
void StoreTexel(bool rgb, const unsigned* channels, unsigned char* texel) {
    texel[0] = static_cast<unsigned char>(channels[rgb ? 0 : 2]);
    texel[1] = static_cast<unsigned char>(channels[1]);
    texel[2] = static_cast<unsigned char>(channels[rgb ? 2 : 0]);
}

}  // namespace

SampledTexture SampleIntoSquare(const PixelRows& picture) {
    const EmptySquare square = MakeSquare(picture);
    SampledTexture texture = square.texture;
    if (!texture.texels) {
        return texture;
    }
    const int width = square.fitted.width;
    const int height = square.fitted.height;
    const int side = texture.side;
    for (int k = 0; k < height; ++k) {
        // Dividing before multiplying by rowStep lands on a whole row: from 3000 rows to 768, k =
        // 1 gives 3000 / 768 = 3, rounded down.
        const unsigned char* row =
            picture.bottomRow + std::int64_t{k} * picture.height / height * picture.rowStep;
        unsigned char* texel = texture.texels + square.firstTexel + std::size_t(k) * side * 3;
        for (int c = 0; c < width; ++c, texel += 3) {
            const unsigned char* pixel =
                Pixel(picture, row, static_cast<int>(std::int64_t{c} * picture.width / width));
            const unsigned channels[3] = {pixel[0], pixel[1], pixel[2]};
            StoreTexel(picture.form == PixelRows::Form::Rgb, channels, texel);
        }
    }
    return texture;
}

SampledTexture AverageIntoSquare(const PixelRows& picture) {
    const EmptySquare square = MakeSquare(picture);
    SampledTexture texture = square.texture;
    if (!texture.texels) {
        return texture;
    }
    const int width = square.fitted.width;
    const int height = square.fitted.height;
    const bool rgb = picture.form == PixelRows::Form::Rgb;
    // Palette rows hold one index byte a pixel, not three channels, so they take the averaging
    // path even when nothing is scaled.
    if (width == picture.width && picture.form != PixelRows::Form::Palette8) {
        // Rows as they are: the upload could as well name the order of their channels.
        for (int k = 0; k < height; ++k) {
            std::memcpy(texture.texels + square.firstTexel + std::size_t(k) * texture.side * 3,
                        picture.bottomRow + k * picture.rowStep, std::size_t(width) * 3);
        }
        return texture;
    }
    // From 4000 columns to 1024, x = 3 gives 3072 / 4000 = 0 and x = 4 gives 1, so texel 0 takes
    // four pixels. The fitted width must not exceed the picture's, or a count stays zero and the
    // division below fails.
    std::vector<int> texelColumn(static_cast<std::size_t>(picture.width));
    std::vector<unsigned> columnCount(static_cast<std::size_t>(width));
    for (int x = 0; x < picture.width; ++x) {
        texelColumn[x] = static_cast<int>(std::int64_t{x} * width / picture.width);
        ++columnCount[texelColumn[x]];
    }
    std::vector<unsigned> sums(std::size_t(width) * 3);
    for (int k = 0; k < height; ++k) {
        unsigned char* target = texture.texels + square.firstTexel + std::size_t(k) * texture.side * 3;
        // One texel row's endRow is the next one's firstRow, so no picture row is skipped or read
        // twice: from 3000 to 768, k = 0 takes rows 0 to 2, k = 1 rows 3 to 6.
        const int firstRow = static_cast<int>(std::int64_t{k} * picture.height / height);
        const int endRow = static_cast<int>(std::int64_t{k + 1} * picture.height / height);
        std::fill(sums.begin(), sums.end(), 0u);
        for (int y = firstRow; y < endRow; ++y) {
            const unsigned char* row = picture.bottomRow + y * picture.rowStep;
            for (int x = 0; x < picture.width; ++x) {
                const unsigned char* pixel = Pixel(picture, row, x);
                unsigned* sum = &sums[std::size_t(texelColumn[x]) * 3];
                sum[0] += pixel[0];
                sum[1] += pixel[1];
                sum[2] += pixel[2];
            }
        }
        for (int c = 0; c < width; ++c) {
            const unsigned count = columnCount[c] * unsigned(endRow - firstRow);
            unsigned* sum = &sums[std::size_t(c) * 3];
            const unsigned channels[3] = {sum[0] / count, sum[1] / count, sum[2] / count};
            StoreTexel(rgb, channels, target + c * 3);
        }
    }
    return texture;
}

void ReleaseSampledTexture(SampledTexture& texture) {
    ReleasePages(texture.texels, Bytes(texture.side));
    texture = {};
}
