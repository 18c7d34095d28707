// After a successful load: the picture has one of the forms that the texture builder takes,
// 24-bit pixels or palette indices, and the builder reads all of it, so a pixel block shorter
// than its header promises shows up as an out-of-bounds read.
#pragma once

#include <cstdlib>

#include "display/texture_builder.h"
#include "image/decoded_image.h"

inline void BuildTextureFromDecodedImage() {
    const BITMAPINFOHEADER& header = DecodedImage.header;
    const bool knownForm = header.biBitCount == 24 || IsIndexedForm(header);
    if (!knownForm || header.biWidth <= 0 || header.biHeight <= 0 || !DecodedImage.pixels ||
        DecodedImage.blackTopRows < 0 || DecodedImage.blackTopRows > header.biHeight) {
        std::abort();
    }
    if (BuildTexture()) {
        ReleaseTexture();
    }
}
