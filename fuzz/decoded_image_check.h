// After a successful load: the picture has the one form that the texture builder takes, and
// the builder reads all of it, so a pixel block shorter than its header promises shows up as
// an out-of-bounds read.
#pragma once

#include <cstdlib>

#include "display/texture_builder.h"
#include "image/decoded_image.h"

inline void BuildTextureFromDecodedImage() {
    const BITMAPINFOHEADER& header = DecodedImage.header;
    if (header.biBitCount != 24 || header.biWidth <= 0 || header.biHeight <= 0 || !DecodedImage.pixels) {
        std::abort();
    }
    if (BuildTexture()) {
        ReleaseTexture();
    }
}
