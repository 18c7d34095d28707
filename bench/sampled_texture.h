// The least a show must do to turn a picture into its one texture: a square whose side is a
// power of two (128 to 1024), black around the picture, the picture in its middle at its fitted
// size (reference_fit.h), scaled down to it when it is larger, by the nearest pixel or by area.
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

// Each texel the picture's nearest pixel.
SampledTexture SampleIntoSquare(const PixelRows& picture);
// A picture that fits copied row by row; a larger one box-averaged, every pixel read once
// (through the palette, for a palette picture) and added to the texel whose cell it falls in,
// as any scaling down by area must.
SampledTexture AverageIntoSquare(const PixelRows& picture);
void ReleaseSampledTexture(SampledTexture& texture);
