// Writes PNG pictures of the program's icon (rendered from data/velmora.svg) as a C++ header
// of ARGB pixels, so that the windows carry the icon drawn at each size without the program
// loading an SVG or PNG library.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <png.h>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct PngReader {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

// The picture's pixels as 0xAARRGGBB, or nothing when it is not a size × size PNG.
std::vector<std::uint32_t> ReadArgb(const char* path, int size) {
    File in(std::fopen(path, "rb"));
    PngReader reader;
    if (!in || !reader.info || setjmp(png_jmpbuf(reader.png))) {
        return {};
    }
    png_init_io(reader.png, in.get());
    png_read_png(reader.png, reader.info,
                 PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_PACKING | PNG_TRANSFORM_EXPAND |
                     PNG_TRANSFORM_GRAY_TO_RGB,
                 nullptr);
    const int channels = png_get_channels(reader.png, reader.info);
    if (static_cast<int>(png_get_image_width(reader.png, reader.info)) != size ||
        static_cast<int>(png_get_image_height(reader.png, reader.info)) != size ||
        channels < 3) {
        return {};
    }
    png_bytepp rows = png_get_rows(reader.png, reader.info);
    std::vector<std::uint32_t> argb;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const png_byte* p = rows[y] + x * channels;
            const std::uint32_t alpha = channels == 4 ? p[3] : 0xFF;
            argb.push_back(alpha << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 |
                           p[2]);
        }
    }
    return argb;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: %s OUTPUT.h SIZE PICTURE.png [SIZE PICTURE.png]...\n",
                     argv[0]);
        return 2;
    }
    std::string text =
        "// The program's icon drawn from data/velmora.svg, made by the build: do not edit.\n"
        "#pragma once\n\n#include <cstdint>\n\n#include \"platform/icon_resource.h\"\n\n";
    std::string table = "inline constexpr DrawnIcon kProgramIconDrawn[] = {\n";
    for (int i = 2; i < argc; i += 2) {
        const int size = std::atoi(argv[i]);
        const std::vector<std::uint32_t> argb = ReadArgb(argv[i + 1], size);
        if (size < 1 || argb.empty()) {
            std::fprintf(stderr, "%s: %s is not a %s-pixel PNG\n", argv[0], argv[i + 1], argv[i]);
            return 1;
        }
        const std::string name = "kProgramIconDrawn" + std::to_string(size);
        text += "inline constexpr std::uint32_t " + name + "[] = {";
        for (std::size_t k = 0; k < argb.size(); ++k) {
            char value[24];
            std::snprintf(value, sizeof value, "%s0x%08X,", k % 8 ? " " : "\n    ",
                          static_cast<unsigned>(argb[k]));
            text += value;
        }
        text += "\n};\n";
        table += "    {" + std::to_string(size) + ", " + name + "},\n";
    }
    text += "\n" + table + "};\n";
    File out(std::fopen(argv[1], "w"));
    if (!out || std::fputs(text.c_str(), out.get()) < 0) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
