// Writes the program's own icon as a PNG for the desktop's icon theme: the same 32 × 32 pixels
// and 16 colours, transparent where the icon is.
#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

#include <png.h>

#include "platform/icon_resource.h"
#include "res/resource_ids.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct PngWriter {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

// Red, green, blue, alpha for each pixel, top row first.
std::vector<png_byte> IconPixels(const IconResource& icon) {
    std::vector<png_byte> pixels;
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const char index = icon.rows[y][x];
            if (index == '.') {
                pixels.insert(pixels.end(), {0, 0, 0, 0});
                continue;
            }
            const int entry = index <= '9' ? index - '0' : std::toupper(index) - 'A' + 10;
            const COLORREF colour = icon.palette[entry];
            pixels.insert(pixels.end(),
                          {GetRValue(colour), GetGValue(colour), GetBValue(colour), 255});
        }
    }
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    const IconResource* icon = FindIconGroup(IDR_MAINFRAME);
    if (argc != 2 || !icon) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(argv[1], "wb"));
    PngWriter writer;
    if (!out || !writer.info || setjmp(png_jmpbuf(writer.png))) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    std::vector<png_byte> pixels = IconPixels(*icon);
    std::vector<png_bytep> rows;
    for (int y = 0; y < icon->height; ++y) {
        rows.push_back(pixels.data() + static_cast<std::size_t>(y) * icon->width * 4);
    }
    png_init_io(writer.png, out.get());
    png_set_IHDR(writer.png, writer.info, icon->width, icon->height, 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(writer.png, writer.info, rows.data());
    png_write_png(writer.png, writer.info, PNG_TRANSFORM_IDENTITY, nullptr);
    return 0;
}
