// A photo larger than the largest texture is decoded scaled down, never below the size it takes
// in the texture.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include "display/texture_builder.h"
#include "image/decoded_image.h"
#include "image/jpeg_loader.h"
#include "image/jpeg_scale.h"
#include "tests/support/message_box_recorder.h"

static_assert(kLargestShownSide == kLargestTextureSide);

namespace {

struct ScaleCase {
    int width;
    int height;
    unsigned denominator;
};

TEST(JpegScale, LargestDenominatorThatKeepsTheLongerSideCovered) {
    // A scaled side is rounded up: 1/2 covers 1024 from 2047, 1/4 from 4093, 1/8 from 8185.
    const ScaleCase cases[] = {
        {640, 480, 1},    {1024, 1024, 1}, {1025, 1025, 1}, {2046, 100, 1},  {100, 2046, 1},
        {2047, 100, 2},   {100, 2047, 2},  {4000, 3000, 2}, {4092, 10, 2},   {4093, 10, 4},
        {8184, 8184, 4},  {8185, 16, 8},   {16, 8185, 8},   {65535, 65535, 8},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(JpegScaleDenominator(c.width, c.height), c.denominator)
            << c.width << " x " << c.height;
    }
}

// A colour JPEG of width × height, written with libjpeg into the test's temporary folder.
std::string WriteJpeg(int width, int height) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("velmora-scale-" + std::to_string(width) + "x" +
                               std::to_string(height) + ".jpg"))
                                 .string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<JSAMPLE>(x);
            row[3 * x + 1] = static_cast<JSAMPLE>(cinfo.next_scanline);
            row[3 * x + 2] = 128;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(file);
    return path;
}

TEST(JpegScale, ScaledPhotoStillCoversItsFittedSize) {
    const ScaleCase cases[] = {
        {4000, 3000, 2},  // a camera photo: 2000 × 1500 for a 1024 × 768 texture share
        {2049, 37, 2},    // just over twice the side: 1025 × 19 for 1024 × 18
        {9000, 50, 8},    // a long strip: 1125 × 7 for 1024 × 6
        {30, 4100, 4},    // upright: 8 × 1025 for 7 × 1024
        {1500, 1000, 1},  // half of it would not cover 1024 across
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::string path = WriteJpeg(c.width, c.height);
        RecordedMessageBoxes().clear();
        ASSERT_TRUE(LoadJpegFile(path.c_str()));
        std::filesystem::remove(path);
        EXPECT_TRUE(RecordedMessageBoxes().empty());
        const int width = DecodedImage.header.biWidth;
        const int height = DecodedImage.header.biHeight;
        EXPECT_EQ(width, (c.width + c.denominator - 1) / c.denominator);
        EXPECT_EQ(height, (c.height + c.denominator - 1) / c.denominator);
        const PictureSize fitted = FittedSize(c.width, c.height);
        EXPECT_GE(width, fitted.width);
        EXPECT_GE(height, fitted.height);
    }
}

}  // namespace
