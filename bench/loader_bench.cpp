// The loaders beside references that do only the unavoidable work: for a JPEG file a plain
// libjpeg decode into one buffer at the reference's own scale, for a BMP file reading the file
// into memory (the loader then reads every row of it, as the texture builder does); for the
// loader and the texture builder together, reading the file and averaging it into the texture
// through its palette. Every buffer is fresh pages, as in a show that has just started.
#include <cstdlib>
#include <string>
#include <vector>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include "bench_photos.h"
#include "display/texture_builder.h"
#include "image/decoded_image.h"
#include "image/load_picture.h"
#include "plain_jpeg_decode.h"
#include "sampled_texture.h"
#include "whole_file.h"

namespace {

// Every large block on fresh pages, as in a show that has just started: without this, the heap
// would hand a freed picture block back warm to the next iteration.
const bool kFreshLargeBlocks = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;

void VelmoraJpeg(benchmark::State& state, const char* name) {
    const std::string path = BenchPhoto(name);
    for (auto _ : state) {
        const LoadedPicture loaded = LoadPicture(path.c_str());
        if (!loaded.picture) {
            state.SkipWithError("LoadJpegFile failed");
            break;
        }
        benchmark::DoNotOptimize(loaded.picture->Row(0, nullptr));
    }
}

void ReferenceJpeg(benchmark::State& state, const char* name) {
    const std::string path = BenchPhoto(name);
    for (auto _ : state) {
        PlainPicture picture = PlainJpegDecode(path.c_str());
        if (!picture.rgb) {
            state.SkipWithError("plain decode failed");
            break;
        }
        benchmark::DoNotOptimize(picture.rgb);
        ReleasePlainPicture(picture);
    }
}

void VelmoraBmp(benchmark::State& state, const char* name) {
    const std::string path = BenchPhoto(name);
    benchmark::DoNotOptimize(kFreshLargeBlocks);
    for (auto _ : state) {
        const LoadedPicture loaded = LoadPicture(path.c_str());
        if (!loaded.picture) {
            state.SkipWithError("LoadBmpFile failed");
            break;
        }
        DecodedImage& picture = *loaded.picture;
        std::vector<BYTE> row(RowStride(picture.header.biBitCount, picture.header.biWidth));
        const LONG height = picture.header.biHeight;
        for (LONG k = 0; k < height; ++k) {
            benchmark::DoNotOptimize(picture.Row(picture.topDown ? height - 1 - k : k, row.data()));
        }
    }
}

void ReferenceBmp(benchmark::State& state, const char* name) {
    const std::string path = BenchPhoto(name);
    for (auto _ : state) {
        WholeFile file = ReadWholeFile(path.c_str());
        if (!file.data) {
            state.SkipWithError("cannot read the BMP file");
            break;
        }
        benchmark::DoNotOptimize(file.data);
        ReleaseWholeFile(file);
    }
}

// What the show does with a BMP file before its upload: the loader, then the texture builder.
void VelmoraBmpTexture(benchmark::State& state, const char* name) {
    const std::string path = BenchPhoto(name);
    benchmark::DoNotOptimize(kFreshLargeBlocks);
    for (auto _ : state) {
        const LoadedPicture loaded = LoadPicture(path.c_str());
        const TextureImage texture = loaded.picture ? BuildTexture(*loaded.picture) : TextureImage{};
        if (!texture.texels) {
            state.SkipWithError("LoadBmpFile or BuildTexture failed");
            break;
        }
        benchmark::DoNotOptimize(texture.texels.get());
    }
}

// The least work from a BMP file to its texture: the file read whole, each pixel looked up in
// the palette and added to its texel's sum.
void ReferenceBmpTexture(benchmark::State& state, const char* name) {
    const std::string path = BenchPhoto(name);
    for (auto _ : state) {
        WholeFile file = ReadWholeFile(path.c_str());
        PixelRows rows{};
        if (!BmpPixelRows(file, rows)) {
            state.SkipWithError("cannot read the BMP file");
            break;
        }
        SampledTexture texture = AverageIntoSquare(rows);
        benchmark::DoNotOptimize(texture.texels);
        ReleaseSampledTexture(texture);
        ReleaseWholeFile(file);
    }
}

constexpr double kShortRun = 0.3;  // seconds per repetition

}  // namespace

#define VELMORA_PAIR(kind, label, file)                                                        \
    BENCHMARK_CAPTURE(Velmora##kind, label, file)                                              \
        ->MinTime(kShortRun)                                                                   \
        ->Unit(benchmark::kMillisecond);                                                       \
    BENCHMARK_CAPTURE(Reference##kind, label, file)                                            \
        ->MinTime(kShortRun)                                                                   \
        ->Unit(benchmark::kMillisecond)

VELMORA_PAIR(Jpeg, jpeg_1024x768_baseline, "photo-1024x768.jpg");
VELMORA_PAIR(Jpeg, jpeg_1024x768_progressive, "photo-1024x768-progressive.jpg");
VELMORA_PAIR(Jpeg, jpeg_1920x1080_baseline, "photo-1920x1080.jpg");
VELMORA_PAIR(Jpeg, jpeg_1920x1080_progressive, "photo-1920x1080-progressive.jpg");
VELMORA_PAIR(Jpeg, jpeg_4000x3000_baseline, "photo-4000x3000.jpg");
VELMORA_PAIR(Jpeg, jpeg_4000x3000_progressive, "photo-4000x3000-progressive.jpg");
VELMORA_PAIR(Bmp, bmp_24bit_1920x1080, "bmp24-1920x1080.bmp");
VELMORA_PAIR(Bmp, bmp_8bit_4000x3000, "bmp8-4000x3000.bmp");
VELMORA_PAIR(BmpTexture, bmp_8bit_4000x3000, "bmp8-4000x3000.bmp");
