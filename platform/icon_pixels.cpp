/*
 * Produces an icon's pixels at a requested size. A ready drawing of that size is copied; otherwise
 * the palette image is decoded once and scaled by whole-number steps on each axis, each target
 * pixel being the average of a small block of repeated source pixels. Colours are weighted by
 * alpha and divided by it again at the end.
 */
#include "platform/icon_pixels.h"

#include <numeric>

#include "platform/icon_resource.h"

namespace {

// The icon's pixel as 0xAARRGGBB: opaque palette colour, or transparent black.
std::uint32_t SourcePixel(const IconResource& icon, int x, int y) {
    const char code = icon.rows[y][x];
    int index = -1;
    if (code >= '0' && code <= '9') {
        index = code - '0';
    } else if (code >= 'A' && code <= 'F') {
        index = code - 'A' + 10;
    } else if (code >= 'a' && code <= 'f') {
        index = code - 'a' + 10;
    }
    // Any character that is not a hexadecimal digit counts as transparent, not just the dot.
    if (index < 0) {
        return 0;
    }
    const COLORREF colour = icon.palette[static_cast<std::size_t>(index)];
    // COLORREF keeps red in its lowest byte, so the channels are reordered: RGB(0x12, 0x34, 0x56)
    // becomes 0xFF123456.
    return 0xFF000000u | static_cast<std::uint32_t>(GetRValue(colour)) << 16 |
           static_cast<std::uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour);
}

// One axis of the scale: `up` repeats of each source pixel, then blocks of `down` averaged.
struct AxisScale {
    int up;
    int down;
};

AxisScale ScaleFor(int from, int to) {
    // From 32 to 48 the common divisor is 16, giving up 3 and down 2; from 32 to 64 it is 32,
    // giving up 2 and down 1, plain repetition. Both sizes must be positive.
    const int common = std::gcd(from, to);
    return {to / common, from / common};
}

}  // namespace

std::vector<std::uint32_t> IconArgb(const IconResource& icon, int size) {
    for (const DrawnIcon& drawn : icon.drawn) {
        if (drawn.size == size) {
            // The braces build the vector from a pointer range, so the caller gets its own copy of
            // the drawing.
            return {drawn.argb, drawn.argb + static_cast<std::size_t>(size) * size};
        }
    }
    const AxisScale across = ScaleFor(icon.width, size);
    const AxisScale down = ScaleFor(icon.height, size);
    // The number of repeated pixels behind each target pixel: 2 × 2 = 4 for 48 from 32.
    const int samples = across.down * down.down;
    // Each source pixel decoded once: a large size reads each of them many times.
    std::vector<std::uint32_t> source(static_cast<std::size_t>(icon.width) * icon.height);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            source[static_cast<std::size_t>(y) * icon.width + x] = SourcePixel(icon, x, y);
        }
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sums over the block of repeated pixels: alpha, and each colour times its alpha.
            std::uint64_t alpha = 0;
            std::uint64_t red = 0;
            std::uint64_t green = 0;
            std::uint64_t blue = 0;
            for (int j = 0; j < down.down; ++j) {
                const int sourceY = (y * down.down + j) / down.up;
                for (int i = 0; i < across.down; ++i) {
                    // The enlarged image is never stored; its coordinate is divided back to the
                    // source. With up 3 and down 2, target x 1 covers enlarged columns 2 and 3,
                    // which are source columns 0 and 1.
                    const int sourceX = (x * across.down + i) / across.up;
                    const std::uint32_t pixel =
                        source[static_cast<std::size_t>(sourceY) * icon.width + sourceX];
                    const std::uint32_t a = pixel >> 24;
                    alpha += a;
                    red += a * (pixel >> 16 & 0xFF);
                    green += a * (pixel >> 8 & 0xFF);
                    blue += a * (pixel & 0xFF);
                }
            }
            // The vector starts as zeros, so skipping leaves the pixel transparent and avoids
            // dividing by a zero alpha below.
            if (alpha == 0) {
                continue;
            }
            const auto average = [](std::uint64_t sum, std::uint64_t count) {
                return static_cast<std::uint32_t>((sum + count / 2) / count);
            };
            // Alpha is averaged over all samples, colours only over their alpha. One opaque red
            // sample among four gives alpha (255 + 2) / 4 = 64 and red 255, so 0x40FF0000.
            pixels[static_cast<std::size_t>(y) * size + x] =
                average(alpha, samples) << 24 | average(red, alpha) << 16 |
                average(green, alpha) << 8 | average(blue, alpha);
        }
    }
    return pixels;
}
