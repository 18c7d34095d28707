// The texture builder beside its reference: a fill of the texture and one copy of each picture
// row into place, with no conversion.
#include <cstdlib>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "display/texture_builder.h"
#include "image/decoded_image.h"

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

// As many rows as the texture takes, each copied as it is into the middle of the texture.
void ReferenceTexture(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const BenchPicture picture(width, height);
    const PictureSize fitted = FittedSize(width, height);
    const TexturePlacement place = PlaceInTexture(fitted.width, fitted.height);
    const std::size_t bytes = std::size_t(place.side) * place.side * 3;
    const std::size_t stride = RowStride(24, width);
    for (auto _ : state) {
        auto* texels = static_cast<BYTE*>(std::malloc(bytes));
        std::memset(texels, 0, bytes);
        for (int k = 0; k < fitted.height; ++k) {
            std::memcpy(texels + (std::size_t(place.rowOffset + k) * place.side + place.columnOffset) * 3,
                        DecodedImage.pixels + k * stride, std::size_t(fitted.width) * 3);
        }
        benchmark::DoNotOptimize(texels);
        std::free(texels);
    }
}

}  // namespace

BENCHMARK(VelmoraTexture)->Name("VelmoraTexture/texture_1024x768")->Args({1024, 768})->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenceTexture)->Name("ReferenceTexture/texture_1024x768")->Args({1024, 768})->Unit(benchmark::kMillisecond);
BENCHMARK(VelmoraTexture)->Name("VelmoraTexture/texture_4000x3000_scaled")->Args({4000, 3000})->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenceTexture)->Name("ReferenceTexture/texture_4000x3000_scaled")->Args({4000, 3000})->Unit(benchmark::kMillisecond);
