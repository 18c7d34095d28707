/*
 * Loads a file into memory and describes a BMP's pixels there without copying them. The rows that
 * BmpPixelRows fills in point into the WholeFile's bytes, so they are valid only until
 * ReleaseWholeFile.
 */
#include "whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "fresh_pages.h"
#include "sampled_texture.h"

namespace {
std::uint32_t Little(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}
}  // namespace

WholeFile ReadWholeFile(const char* path) {
    WholeFile whole{};
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (file < 0 || fstat(file, &info) != 0) {
        if (file >= 0) {
            close(file);
        }
        return whole;
    }
    whole.bytes = static_cast<std::size_t>(info.st_size);
    whole.data = FreshPages(whole.bytes);
    std::size_t done = 0;
    while (whole.data && done < whole.bytes) {
        const ssize_t got = read(file, whole.data + done, whole.bytes - done);
        // A short read just continues the loop; an error, or an end before the size fstat gave,
        // drops everything and leaves data null.
        if (got <= 0) {
            ReleaseWholeFile(whole);
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    close(file);
    return whole;
}

void ReleaseWholeFile(WholeFile& file) {
    ReleasePages(file.data, file.bytes);
    file = {};
}

bool BmpPixelRows(const WholeFile& file, PixelRows& rows) {
    if (!file.data || file.bytes < 54) {
        return false;
    }
    const unsigned char* data = file.data;
    rows.width = static_cast<int>(Little(data + 18, 4));
    rows.height = static_cast<int>(Little(data + 22, 4));
    const int bitCount = static_cast<int>(Little(data + 28, 2));
    rows.bottomRow = data + Little(data + 10, 4);
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits give (120 + 31) / 32 * 4 =
    // 16.
    rows.rowStep = (std::ptrdiff_t{bitCount} * rows.width + 31) / 32 * 4;
    rows.form = bitCount == 8 ? PixelRows::Form::Palette8 : PixelRows::Form::Bgr;
    // The info header at byte 14 begins with its own size, and the palette follows it: size 40
    // puts it at byte 54.
    rows.palette = data + 14 + Little(data + 14, 4);
    return true;
}
