#include "tests/image/image_test_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include "image/decoded_image.h"

namespace fs = std::filesystem;

fs::path TestDataDir() {
    const fs::path dir = VELMORA_TESTDATA_DIR;
    return fs::is_directory(dir) ? dir : fs::path();
}

std::string WriteFixture(const std::string& name, const Bytes& bytes) {
    static const fs::path folder = [] {
        const fs::path path = fs::temp_directory_path() / ("velmora-image-" + std::to_string(getpid()));
        fs::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(fs::temp_directory_path() / ("velmora-image-" + std::to_string(getpid())),
                           ignored);
        });
        return path;
    }();
    const fs::path path = folder / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

Bytes ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

RgbPicture ReadBackDecodedImage() {
    const BITMAPINFOHEADER& header = DecodedImage.header;
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_GT(header.biHeight, 0);
    EXPECT_EQ(header.biCompression, BI_RGB);
    RgbPicture picture;
    if (header.biBitCount != 24 || header.biHeight <= 0 || header.biWidth <= 0) {
        return picture;
    }
    picture.width = header.biWidth;
    picture.height = header.biHeight;
    const std::int64_t stride = RowStride(24, header.biWidth);
    for (int y = 0; y < picture.height; ++y) {
        const BYTE* row = DecodedImage.pixels + (picture.height - 1 - y) * stride;
        for (int x = 0; x < picture.width; ++x) {
            picture.pixels.push_back({row[3 * x + 2], row[3 * x + 1], row[3 * x]});
        }
    }
    return picture;
}

int OpenFileCount() {
    const fs::directory_iterator entries("/proc/self/fd");
    return static_cast<int>(std::distance(fs::begin(entries), fs::end(entries)));
}

void ReleaseBmpPixels() {
    std::free(DecodedImage.pixels);
    DecodedImage = {};
}

RgbPicture ReadPng(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    RgbPicture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << path << ": " << image.message;
        return picture;
    }
    // Alpha is dropped: the loaders show colour only.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        ADD_FAILURE() << path << ": " << image.message;
        return picture;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        picture.pixels.push_back({rgba[i], rgba[i + 1], rgba[i + 2]});
    }
    return picture;
}

RgbPicture ReadPpm(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int largest = 0;
    RgbPicture picture;
    in >> magic >> picture.width >> picture.height >> largest;
    in.get();
    EXPECT_EQ(magic, "P6");
    EXPECT_EQ(largest, 255);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    in.read(reinterpret_cast<char*>(picture.pixels.data()),
            static_cast<std::streamsize>(picture.pixels.size() * 3));
    return picture;
}

int LargestDifference(const RgbPicture& a, const RgbPicture& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) {
        return -1;
    }
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        largest = std::max({largest, std::abs(a.pixels[i].r - b.pixels[i].r),
                            std::abs(a.pixels[i].g - b.pixels[i].g),
                            std::abs(a.pixels[i].b - b.pixels[i].b)});
    }
    return largest;
}
