// A progressive JPEG's coefficients, read from the file's markers, which decide whether the show
// loads the picture before the GL start-up or beside it.
#include "image/jpeg_frame_kind.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

std::string TestJpeg(const char* name) {
    return std::string(VELMORA_TESTDATA_DIR) + "/jpeg/" + name;
}

TEST(JpegFrameKind, OnlyProgressiveFramesCountTheirCoefficients) {
    // 227 × 149: with 2 × 2 luma and 1 × 1 chroma sampling, 29 × 19 blocks cover the luma and
    // 15 × 10 each chroma component; with 1 × 1 for all three, 29 × 19 each.
    constexpr std::int64_t kSubsampled = (29 * 19 + 2 * 15 * 10) * 128;
    constexpr std::int64_t kFullChroma = 3 * 29 * 19 * 128;
    const struct {
        const char* name;
        std::int64_t bytes;
    } cases[] = {
        {"testorig.jpg", 0},
        {"testimgint.jpg", 0},
        {"testimgari.jpg", 0},
        {"testorig12.jpg", 0},
        {"testprog.jpg", kSubsampled},
        {"testimgp.jpg", kSubsampled},
        {"testimgpa.jpg", kFullChroma},  // progressive, arithmetic coded
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProgressiveCoefficientBytes(TestJpeg(c.name).c_str()), c.bytes) << c.name;
    }
}

TEST(JpegFrameKind, MadeUpFilesCountOnlyAWholeProgressiveFrame) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmora-frame-kind-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const struct {
        const char* name;
        std::string contents;
        std::int64_t bytes;
    } cases[] = {
        {"empty.jpg", "", 0},
        {"not-a-jpeg.jpg", "BM not a JPEG", 0},
        {"scan-first.jpg", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), 0},
        {"cut-in-a-segment.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), 0},
        {"length-too-short.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x01\xFF\xC2", 8), 0},
        {"frame-cut-short.jpg", std::string("\xFF\xD8\xFF\xC2\x00\x11\x08\x00\x10", 9), 0},
        // Fill bytes before a marker and a stand-alone marker are stepped over: one 16 × 16
        // component of 1 × 1 sampling, 2 × 2 blocks.
        {"fill-bytes.jpg",
         std::string("\xFF\xD8\xFF\xFF\xFF\xD0\xFF\xFF\xC2\x00\x0B\x08\x00\x10\x00\x10\x01\x01\x11\x00",
                     20),
         4 * 128},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path = folder / c.name;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        std::fwrite(c.contents.data(), 1, c.contents.size(), out);
        std::fclose(out);
        EXPECT_EQ(ProgressiveCoefficientBytes(path.c_str()), c.bytes) << c.name;
    }
    EXPECT_EQ(ProgressiveCoefficientBytes((folder / "missing.jpg").c_str()), 0);
    EXPECT_EQ(ProgressiveCoefficientBytes(folder.c_str()), 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
