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
#include "image/fitted_size.h"
#include "image/jpeg_scale.h"
#include "image/load_picture.h"

namespace {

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

struct ScaleCase {
    int width;
    int height;
    unsigned eighths;
};

// The photos of both tests: each decoded at the fewest eighths that cover its fitted size.
const ScaleCase kScaleCases[] = {
    {640, 480, 8},     // fits: decoded whole
    {3, 2, 8},         // fits, though 7/8 would round up to 3 × 2
    {1024, 1024, 8},   {1025, 1025, 8},  // 7/8 would give 897
    {1025, 3, 8},      {2047, 100, 4},   // 4/8: 1024 × 50 for 1024 × 50
    {2048, 1536, 4},   // exactly twice the texture share: 1024 × 768
    {2049, 37, 4},     // 4/8: 1025 × 19 for 1024 × 18; 3/8 gives 769
    {4000, 3000, 3},   // a camera photo: 1500 × 1125 for 1024 × 768, 2/8 gives 1000
    {3000, 4000, 3},   {4032, 3024, 3},  {6000, 4000, 2},   // 1500 × 1000 for 1024 × 683
    {8184, 8184, 2},   {8185, 16, 1},    // 1/8: 1023.125 rounded up to 1024
    {8186, 5552, 2},   // the shorter side decides: 1/8 gives 1024 × 694 for 1024 × 695
    {9000, 50, 1},     {30, 4100, 2},    {65535, 65535, 1},
};

TEST(JpegScale, FewestEighthsThatCoverTheFittedSize) {
    for (const ScaleCase& c : kScaleCases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const unsigned eighths = JpegScaleEighths(c.width, c.height);
        EXPECT_EQ(eighths, c.eighths);
        const PictureSize fitted = FittedSize(c.width, c.height);
        EXPECT_GE(ScaledSide(c.width, eighths), fitted.width);
        EXPECT_GE(ScaledSide(c.height, eighths), fitted.height);
        const bool fits = fitted.width == c.width && fitted.height == c.height;
        if (eighths > 1 && !fits) {
            EXPECT_TRUE(ScaledSide(c.width, eighths - 1) < fitted.width ||
                        ScaledSide(c.height, eighths - 1) < fitted.height);
        }
    }
}

// libjpeg-turbo's own output size for M/8 is the rounded-up one that the choice relies on.
TEST(JpegScale, LibjpegRoundsScaledSidesUp) {
    // A real header read, then the sizes of the cases in its place.
    const std::string path = WriteJpeg(16, 16);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    for (const ScaleCase& c : kScaleCases) {
        for (unsigned eighths = 1; eighths <= 8; ++eighths) {
            cinfo.image_width = static_cast<JDIMENSION>(c.width);
            cinfo.image_height = static_cast<JDIMENSION>(c.height);
            cinfo.scale_num = eighths;
            cinfo.scale_denom = 8;
            jpeg_calc_output_dimensions(&cinfo);
            EXPECT_EQ(cinfo.output_width, ScaledSide(c.width, eighths)) << c.width << " at " << eighths;
            EXPECT_EQ(cinfo.output_height, ScaledSide(c.height, eighths)) << c.height << " at " << eighths;
        }
    }
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    std::filesystem::remove(path);
}

TEST(JpegScale, ScaledPhotoStillCoversItsFittedSize) {
    const ScaleCase cases[] = {
        {4000, 3000, 3},  // a camera photo: 1500 × 1125 for a 1024 × 768 texture share
        {2049, 37, 4},    // just over twice the side: 1025 × 19 for 1024 × 18
        {9000, 50, 1},    // a long strip: 1125 × 7 for 1024 × 6
        {30, 4100, 2},    // upright: 8 × 1025 for 7 × 1024
        {1500, 1000, 6},  // 6/8: 1125 × 750 for 1024 × 683
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::string path = WriteJpeg(c.width, c.height);
        const LoadedPicture loaded = LoadPicture(path.c_str());
        std::filesystem::remove(path);
        ASSERT_TRUE(loaded.picture);
        const int width = loaded.picture->header.biWidth;
        const int height = loaded.picture->header.biHeight;
        EXPECT_EQ(width, ScaledSide(c.width, c.eighths));
        EXPECT_EQ(height, ScaledSide(c.height, c.eighths));
        const PictureSize fitted = FittedSize(c.width, c.height);
        EXPECT_GE(width, fitted.width);
        EXPECT_GE(height, fitted.height);
    }
}

}  // namespace
