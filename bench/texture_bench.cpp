// The texture builder beside its reference, which does no more than any builder must.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "display/texture_builder.h"
#include "image/decoded_image.h"
#include "image/jpeg_scale.h"

namespace {

// A 24-bit bottom-up picture of width × height with varied pixels, made DecodedImage.
class BenchPicture {
public:
    BenchPicture(int width, int height) : m_pixels(RowStride(24, width) * height) {
        for (std::size_t i = 0; i < m_pixels.size(); ++i) {
            m_pixels[i] = static_cast<BYTE>(i * 7 + i / 4096);
        }
        DecodedImage.header = BottomUpBgrHeader(width, height);
        DecodedImage.pixels = m_pixels.data();
    }
    BenchPicture(const BenchPicture&) = delete;
    BenchPicture& operator=(const BenchPicture&) = delete;
    ~BenchPicture() { DecodedImage = {}; }

private:
    std::vector<BYTE> m_pixels;
};

void VelmoraTexture(benchmark::State& state) {
    const BenchPicture picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        if (!BuildTexture()) {
            state.SkipWithError("BuildTexture failed");
            break;
        }
        benchmark::DoNotOptimize(TextureImage.texels);
        ReleaseTexture();
    }
}

// A fill of the texture, then each texel made from the picture: a picture that fits is copied
// row by row; a larger one is box-averaged, every picture pixel read once and added to the texel
// whose cell it falls in, so that the whole picture is read as any scaling down by area must.
void ReferenceTexture(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const BenchPicture picture(width, height);
    const PictureSize fitted = FittedSize(width, height);
    const TexturePlacement place = PlaceInTexture(fitted.width, fitted.height);
    const std::size_t bytes = std::size_t(place.side) * place.side * 3;
    const std::size_t stride = RowStride(24, width);
    std::vector<int> texelColumn(static_cast<std::size_t>(width));
    std::vector<int> columnCount(static_cast<std::size_t>(fitted.width));
    for (int x = 0; x < width; ++x) {
        texelColumn[x] = static_cast<int>(std::int64_t{x} * fitted.width / width);
        ++columnCount[texelColumn[x]];
    }
    std::vector<unsigned> sums(std::size_t(fitted.width) * 3);
    for (auto _ : state) {
        auto* texels = static_cast<BYTE*>(std::malloc(bytes));
        std::memset(texels, 0, bytes);
        for (int k = 0; k < fitted.height; ++k) {
            BYTE* target = texels +
                (std::size_t(place.rowOffset + k) * place.side + place.columnOffset) * 3;
            if (fitted.width == width) {
                std::memcpy(target, DecodedImage.pixels + k * stride, std::size_t(width) * 3);
                continue;
            }
            const int firstRow = static_cast<int>(std::int64_t{k} * height / fitted.height);
            const int endRow = static_cast<int>(std::int64_t{k + 1} * height / fitted.height);
            std::fill(sums.begin(), sums.end(), 0u);
            for (int y = firstRow; y < endRow; ++y) {
                const BYTE* pixel = DecodedImage.pixels + y * stride;
                for (int x = 0; x < width; ++x, pixel += 3) {
                    unsigned* sum = &sums[std::size_t(texelColumn[x]) * 3];
                    sum[0] += pixel[0];
                    sum[1] += pixel[1];
                    sum[2] += pixel[2];
                }
            }
            for (int c = 0; c < fitted.width; ++c) {
                const unsigned count = unsigned(columnCount[c]) * unsigned(endRow - firstRow);
                for (int channel = 0; channel < 3; ++channel) {
                    target[c * 3 + channel] = static_cast<BYTE>(sums[c * 3 + channel] / count);
                }
            }
        }
        benchmark::DoNotOptimize(texels);
        std::free(texels);
    }
}

}  // namespace

#define VELMORA_TEXTURE_PAIR(label, width, height)                                             \
    BENCHMARK(VelmoraTexture)                                                                  \
        ->Name("VelmoraTexture/" label)                                                        \
        ->Args({width, height})                                                                \
        ->Unit(benchmark::kMillisecond);                                                       \
    BENCHMARK(ReferenceTexture)                                                                \
        ->Name("ReferenceTexture/" label)                                                      \
        ->Args({width, height})                                                                \
        ->Unit(benchmark::kMillisecond)

VELMORA_TEXTURE_PAIR("texture_1024x768", 1024, 768);
VELMORA_TEXTURE_PAIR("texture_4000x3000_scaled", 4000, 3000);
// A 4000 × 3000 JPEG photo as its loader decodes it.
VELMORA_TEXTURE_PAIR("texture_4000x3000_jpeg_decoded",
                     ScaledSide(4000, JpegScaleEighths(4000, 3000)),
                     ScaledSide(3000, JpegScaleEighths(4000, 3000)));
