/*
 * Moves pictures between files, decoded form and plain top-row-first RGB, so that tests can
 * compare them pixel by pixel. Fixture bytes go to a per-process temporary folder, and a decoded
 * picture or a PNG or PPM reference comes back as an RgbPicture. Two such pictures can be compared
 * by their largest channel difference, or one can be built into a texture whose texels are matched
 * with another's. The open file and heap counts are meant to be taken before and after a load.
 */
#include "tests/image/image_test_support.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <malloc.h>
#include <png.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "display/texture_builder.h"
#include "image/decoded_image.h"

namespace fs = std::filesystem;

fs::path TestDataDir() {
    const fs::path dir = VELMORA_TESTDATA_DIR;
    return fs::is_directory(dir) ? dir : fs::path();
}

std::string WriteFixture(const std::string& name, const Bytes& bytes) {
    // Made on the first call only, and shared by later ones; the process id keeps test processes
    // running side by side apart.
    static const fs::path folder = [] {
        const fs::path path = fs::temp_directory_path() / ("velmora-image-" + std::to_string(getpid()));
        fs::create_directories(path);
        // The handler builds the path again because atexit takes a plain function, which can
        // capture nothing, and because the static path, finished after this registration, is
        // destroyed before the handler runs.
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(fs::temp_directory_path() / ("velmora-image-" + std::to_string(getpid())),
                           ignored);
        });
        return path;
    }();
    const fs::path path = folder / name;
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file closed before a caller opens the path. A second fixture of the same name replaces
    // the first.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

Bytes ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

RgbPicture ReadBackPicture(DecodedImage& decoded) {
    const BITMAPINFOHEADER& header = decoded.header;
    const bool knownForm = header.biBitCount == 24 || IsIndexedForm(header);
    EXPECT_TRUE(knownForm) << header.biBitCount << " bits";
    EXPECT_GT(header.biHeight, 0);
    EXPECT_EQ(header.biCompression, BI_RGB);
    RgbPicture picture;
    // The expectations above record a failure but do not stop the function, so an unusable header
    // leaves here with an empty picture before any size is computed from it.
    if (!knownForm || header.biHeight <= 0 || header.biWidth <= 0) {
        return picture;
    }
    picture.width = header.biWidth;
    picture.height = header.biHeight;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    std::vector<BYTE> stored(RowStride(header.biBitCount, header.biWidth));
    std::vector<BYTE> expanded(static_cast<std::size_t>(header.biWidth) * 3);
    const PaletteExpansion expansion(decoded.palette);
    for (int n = 0; n < picture.height; ++n) {
        // Rows are asked for in the order the picture gives them. With height 3, a top-down
        // picture is asked for rows 2, 1, 0 counted from the bottom, and these land in rows 0, 1,
        // 2 of the result.
        const int fromBottom = decoded.topDown ? picture.height - 1 - n : n;
        const BYTE* row = decoded.Row(fromBottom, stored.data());
        if (!row) {
            break;  // black from here on, as the pixels already are
        }
        if (IsIndexedForm(header)) {
            expansion.Row(row, header.biBitCount, header.biWidth, expanded.data());
            // From here an indexed row has the same three bytes per pixel, blue first, as a 24-bit
            // one.
            row = expanded.data();
        }
        Rgb* top = &picture.pixels[static_cast<std::size_t>(picture.height - 1 - fromBottom) * picture.width];
        for (int x = 0; x < picture.width; ++x) {
            top[x] = {row[3 * x + 2], row[3 * x + 1], row[3 * x]};
        }
    }
    return picture;
}

std::vector<std::string> Texts(const std::vector<const char*>& texts) {
    return {texts.begin(), texts.end()};
}

int OpenFileCount() {
    // Iterating opens a descriptor of its own, which is counted too; each call adds the same one,
    // so differences between two calls are right.
    const fs::directory_iterator entries("/proc/self/fd");
    return static_cast<int>(std::distance(fs::begin(entries), fs::end(entries)));
}

std::size_t HeapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks are mapped outside the arenas and counted only in hblkhd; without it a whole
    // pixel block could go unnoticed.
    return heap.uordblks + heap.hblkhd;
#endif
}

RgbPicture ReadPng(const fs::path& path) {
    RgbPicture picture;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        ADD_FAILURE() << "cannot open " << path;
        return picture;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    std::vector<std::uint8_t> rgba;
    // libpng reports errors by longjmp; only trivially destructible state changes below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        ADD_FAILURE() << "cannot decode " << path;
        return RgbPicture{};
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // 8-bit RGBA whatever is stored, 16-bit samples scaled (not treated as linear light).
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Must follow the conversions and precede the row reads: it makes libpng apply them to the row
    // layout, giving the four bytes per pixel that the buffer below is sized for.
    png_read_update_info(png, info);
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    rgba.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
    for (int y = 0; y < picture.height; ++y) {
        rows.push_back(rgba.data() + static_cast<std::size_t>(y) * picture.width * 4);
    }
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        picture.pixels.push_back({rgba[i], rgba[i + 1], rgba[i + 2]});
        picture.opaque.push_back(rgba[i + 3] == 0xFF);
    }
    return picture;
}

RgbPicture ReadPpm(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int largest = 0;
    RgbPicture picture;
    in >> magic >> picture.width >> picture.height >> largest;
    // Exactly one whitespace byte ends the header; skipping more could swallow samples that happen
    // to have a whitespace value.
    in.get();
    EXPECT_EQ(magic, "P6");
    EXPECT_EQ(largest, 255);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    // Reads straight into the pixels, which works because Rgb is exactly three bytes, red first,
    // as in the file.
    in.read(reinterpret_cast<char*>(picture.pixels.data()),
            static_cast<std::streamsize>(picture.pixels.size() * 3));
    return picture;
}

std::vector<std::uint8_t> Texels(const TextureImage& texture) {
    return {texture.texels.get(), texture.texels.get() + std::size_t(texture.side) * texture.side * 3};
}

std::vector<std::uint8_t> TextureInMemory(const RgbPicture& picture) {
    const auto stride = static_cast<std::size_t>(RowStride(24, picture.width));
    std::vector<BYTE> block(stride * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // The block is bottom-up: with height 3, its row 0 takes picture row 2.
            const Rgb p = picture.At(x, picture.height - 1 - y);
            BYTE* bgr = &block[y * stride + 3 * x];
            bgr[0] = p.b, bgr[1] = p.g, bgr[2] = p.r;
        }
    }
    PictureInMemory inMemory(BottomUpBgrHeader(picture.width, picture.height), block.data());
    return Texels(BuildTexture(inMemory));
}

int LargestDifference(const RgbPicture& a, const RgbPicture& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) {
        return -1;
    }
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        // An empty opaque list means that every pixel of that picture counts. When no pixel is
        // compared the result is 0, not -1.
        if ((!a.opaque.empty() && !a.opaque[i]) || (!b.opaque.empty() && !b.opaque[i])) {
            continue;
        }
        largest = std::max({largest, std::abs(a.pixels[i].r - b.pixels[i].r),
                            std::abs(a.pixels[i].g - b.pixels[i].g),
                            std::abs(a.pixels[i].b - b.pixels[i].b)});
    }
    return largest;
}
