// The texture builder: the decoded picture becomes one square RGB texture whose side is a power
// of two (128 to 1024), the picture centred on black. A picture wider or taller than 1024 is
// first scaled down to fit 1024 × 1024, its aspect ratio kept, by averaging each texel's exact
// footprint in the picture. The picture's rows are read as they are needed, so that the builder
// holds only those under one texel row, whether they lie in memory or come from the file.
// No GL here: the scene uploads the result.
#pragma once

#include <cstdint>
#include <memory>

#include "image/decoded_image.h"
#include "image/fitted_size.h"
#include "image/vector_unit.h"
#include "platform/windows_types.h"

struct TexelsFree {
    void operator()(BYTE* texels) const;
};

struct TextureImage {
    std::int32_t side = 0;  // 128, 256, 512 or 1024
    // side × side texels of red, green, blue; bottom row first. Null when they could not be had.
    std::unique_ptr<BYTE, TexelsFree> texels;
};

// The largest side a texture has; larger pictures are scaled down to fit it (FittedSize).
constexpr std::int32_t kLargestTextureSide = kLargestShownSide;

// Where a picture of width × height (at most kLargestTextureSide each) sits in its texture.
struct TexturePlacement {
    std::int32_t side;
    std::int32_t rowOffset;     // texture row of the picture's bottom row
    std::int32_t columnOffset;  // texture column of the picture's left column
};
TexturePlacement PlaceInTexture(std::int32_t width, std::int32_t height);

// The texture of the picture, its rows read once each, one after another in the picture's reading
// order (DecodedImage::Row); either of its forms, within the picture limits. Its loops run on
// unit (one this processor can run). Without texels when their block cannot be allocated.
TextureImage BuildTexture(DecodedImage& picture, VectorUnit unit = BestVectorUnit());
