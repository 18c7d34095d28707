// The texture builder: the decoded picture becomes one square RGB texture whose side is a power
// of two (128 to 1024), the picture centred on black. A picture wider or taller than 1024 is
// first scaled down to fit 1024 × 1024, its aspect ratio kept, by averaging each texel's exact
// footprint in the picture. No GL here: the scene uploads the result.
#pragma once

#include <cstdint>

#include "image/fitted_size.h"
#include "image/vector_unit.h"
#include "platform/windows_types.h"

struct SquareTexture {
    std::int32_t side;  // 128, 256, 512 or 1024
    BYTE* texels;       // side × side texels of red, green, blue; bottom row first; malloc'd
};

extern SquareTexture TextureImage;

// The largest side a texture has; larger pictures are scaled down to fit it (FittedSize).
constexpr std::int32_t kLargestTextureSide = kLargestShownSide;

// Where a picture of width × height (at most kLargestTextureSide each) sits in its texture.
struct TexturePlacement {
    std::int32_t side;
    std::int32_t rowOffset;     // texture row of the picture's bottom row
    std::int32_t columnOffset;  // texture column of the picture's left column
};
TexturePlacement PlaceInTexture(std::int32_t width, std::int32_t height);

// Fills TextureImage from DecodedImage, which holds bottom-up rows in either of its forms, within
// the picture limits, its loops run on unit (one this processor can run). False when the texel
// block cannot be allocated; TextureImage is then left empty.
bool BuildTexture(VectorUnit unit = BestVectorUnit());

// Frees the texel block and empties TextureImage.
void ReleaseTexture();
