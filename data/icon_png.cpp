// Writes the program's own icon as a PNG of a given size for the desktop's icon theme: the
// icon's 16 colours scaled with sharp edges, transparent where the icon is.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <png.h>

#include "platform/icon_pixels.h"
#include "platform/icon_resource.h"
#include "platform/window_identity.h"
#include "res/program_resources.h"

namespace {

constexpr int kLargestSize = 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The order of the members matters: info is created from png, so png must be declared first. If
// either creation fails, info ends up null, which makes it the one member to test.
struct PngWriter {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

// Red, green, blue, alpha for each pixel, top row first.
std::vector<png_byte> RgbaBytes(const std::vector<std::uint32_t>& argb) {
    std::vector<png_byte> bytes;
    bytes.reserve(argb.size() * 4);
    for (const std::uint32_t pixel : argb) {
        // Each cast keeps the low eight bits of the shifted value, so 0x80112233 becomes the bytes
        // 11 22 33 80.
        bytes.insert(bytes.end(), {static_cast<png_byte>(pixel >> 16),
                                   static_cast<png_byte>(pixel >> 8), static_cast<png_byte>(pixel),
                                   static_cast<png_byte>(pixel >> 24)});
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    UseProgramResources(VelmoraResources());
    const IconResource* icon = FindIconGroup(kProgramIconGroup);
    // A wrong argument count gives size 0, as does text that atoi cannot read, so the range check
    // below catches both before argv[2] is used.
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 1 || size > kLargestSize || !icon) {
        std::fprintf(stderr, "usage: %s SIZE OUTPUT.png\n", argv[0]);
        return 2;
    }
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(argv[2], "wb"));
    PngWriter writer;
    // info is tested first because png_jmpbuf needs a png that exists, and a non-null info implies
    // one.
    if (!out || !writer.info || setjmp(png_jmpbuf(writer.png))) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    std::vector<png_byte> pixels = RgbaBytes(IconArgb(*icon, size));
    std::vector<png_bytep> rows;
    for (int y = 0; y < size; ++y) {
        // Rows point into pixels without copying, so pixels must stay alive and unresized until
        // png_write_png returns. At size 48 a row takes 192 bytes, so row 2 starts at byte 384.
        rows.push_back(pixels.data() + static_cast<std::size_t>(y) * size * 4);
    }
    png_init_io(writer.png, out.get());
    png_set_IHDR(writer.png, writer.info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(writer.png, writer.info, rows.data());
    png_write_png(writer.png, writer.info, PNG_TRANSFORM_IDENTITY, nullptr);
    return 0;
}
