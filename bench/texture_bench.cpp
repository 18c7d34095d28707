// The texture builder beside its reference, which does no more than any builder must.
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

#include "display/texture_builder.h"
#include "image/decoded_image.h"
#include "image/jpeg_scale.h"
#include "sampled_texture.h"

namespace {

// A 24-bit bottom-up picture of width × height in memory with varied pixels.
class BenchPicture {
public:
    BenchPicture(int width, int height)
        : m_pixels(RowStride(24, width) * height),
          m_picture(BottomUpBgrHeader(width, height), Fill(m_pixels)) {}

    PictureInMemory& Picture() { return m_picture; }

private:
    static BYTE* Fill(std::vector<BYTE>& pixels) {
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = static_cast<BYTE>(i * 7 + i / 4096);
        }
        return pixels.data();
    }

    std::vector<BYTE> m_pixels;
    PictureInMemory m_picture;
};

void VelmoraTexture(benchmark::State& state) {
    BenchPicture picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        const TextureImage texture = BuildTexture(picture.Picture());
        if (!texture.texels) {
            state.SkipWithError("BuildTexture failed");
            break;
        }
        benchmark::DoNotOptimize(texture.texels.get());
    }
}

// The reference's own texture of the same picture: a fill of black, then each texel made from
// the picture, copied when it fits, else box-averaged, every pixel read once.
void ReferenceTexture(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    BenchPicture picture(width, height);
    const PixelRows rows{picture.Picture().Pixels(), RowStride(24, width), width, height,
                         PixelRows::Form::Bgr, nullptr};
    for (auto _ : state) {
        SampledTexture texture = AverageIntoSquare(rows);
        benchmark::DoNotOptimize(texture.texels);
        ReleaseSampledTexture(texture);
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
