// The least a show must do to turn a picture into its one texture: a square whose side is a
// power of two (128 to 1024), black around the picture, the picture in its middle at the show's
// fitted size, scaled down to it by taking the nearest pixel when it is larger.
#pragma once

#include <cstddef>

// A picture's pixels as they lie in memory: each pixel red, green, blue or blue, green, red, or
// one byte indexing a palette of blue, green, red, unused.
struct PixelRows {
    enum class Form { Rgb, Bgr, Palette8 };
    const unsigned char* bottomRow;
    std::ptrdiff_t rowStep;  // from one row to the one above it; negative for top-first rows
    int width;
    int height;
    Form form;
    const unsigned char* palette;  // Palette8 only
};

struct SampledTexture {
    unsigned char* texels;  // side × side × red, green, blue; bottom row first; null on failure
    int side;
};

SampledTexture SampleIntoSquare(const PixelRows& picture);
void ReleaseSampledTexture(SampledTexture& texture);
