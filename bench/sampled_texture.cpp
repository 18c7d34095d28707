#include "sampled_texture.h"

#include <algorithm>
#include <cstdint>

#include "fresh_pages.h"
#include "image/fitted_size.h"

namespace {

constexpr int kSmallestSide = 128;

std::size_t Bytes(int side) { return std::size_t(side) * side * 3; }

}  // namespace

SampledTexture SampleIntoSquare(const PixelRows& picture) {
    const PictureSize fitted = FittedSize(picture.width, picture.height);
    const int width = fitted.width;
    const int height = fitted.height;
    int side = kSmallestSide;
    while (side < std::max(width, height)) {
        side *= 2;
    }
    // Fresh pages are black already, so only the picture's own texels are written.
    SampledTexture texture{FreshPages(Bytes(side)), side};
    if (!texture.texels) {
        return texture;
    }
    const int rowOffset = (side - height) / 2;
    const int columnOffset = (side - width) / 2;
    for (int k = 0; k < height; ++k) {
        const unsigned char* row =
            picture.bottomRow + std::int64_t{k} * picture.height / height * picture.rowStep;
        unsigned char* texel =
            texture.texels + (std::size_t(rowOffset + k) * side + columnOffset) * 3;
        for (int c = 0; c < width; ++c, texel += 3) {
            const int x = static_cast<int>(std::int64_t{c} * picture.width / width);
            const unsigned char* pixel = picture.form == PixelRows::Form::Palette8
                                             ? picture.palette + 4 * row[x]
                                             : row + 3 * x;
            const bool rgb = picture.form == PixelRows::Form::Rgb;
            texel[0] = pixel[rgb ? 0 : 2];
            texel[1] = pixel[1];
            texel[2] = pixel[rgb ? 2 : 0];
        }
    }
    return texture;
}

void ReleaseSampledTexture(SampledTexture& texture) {
    ReleasePages(texture.texels, Bytes(texture.side));
    texture = {};
}
