// The frame kind read from a JPEG file's markers, which decides whether the show loads the
// picture before the GL start-up or beside it.
#include "image/jpeg_frame_kind.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

std::string TestJpeg(const char* name) {
    return std::string(VELMORA_TESTDATA_DIR) + "/jpeg/" + name;
}

TEST(JpegFrameKind, TheCorpusFilesByTheirFrameHeaders) {
    const struct {
        const char* name;
        bool progressive;
    } cases[] = {
        {"testorig.jpg", false},  {"testimgint.jpg", false}, {"testimgari.jpg", false},
        {"testorig12.jpg", false}, {"testprog.jpg", true},   {"testimgp.jpg", true},
        {"testimgpa.jpg", true},  // progressive, arithmetic coded
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsProgressiveJpegFile(TestJpeg(c.name).c_str()), c.progressive) << c.name;
    }
}

TEST(JpegFrameKind, FilesWithNoFrameHeaderToReadAreNotProgressive) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmora-frame-kind-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const struct {
        const char* name;
        std::string bytes;
        bool progressive;
    } cases[] = {
        {"empty.jpg", "", false},
        {"not-a-jpeg.jpg", "BM not a JPEG", false},
        {"scan-first.jpg", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), false},
        {"cut-in-a-segment.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), false},
        {"length-too-short.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x01\xFF\xC2", 8), false},
        // Fill bytes before a marker and a stand-alone marker are stepped over.
        {"fill-bytes.jpg", std::string("\xFF\xD8\xFF\xFF\xFF\xD0\xFF\xFF\xC2\x00\x0B", 11), true},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path = folder / c.name;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), out);
        std::fclose(out);
        EXPECT_EQ(IsProgressiveJpegFile(path.c_str()), c.progressive) << c.name;
    }
    EXPECT_FALSE(IsProgressiveJpegFile((folder / "missing.jpg").c_str()));
    std::filesystem::remove_all(folder);
}

}  // namespace
