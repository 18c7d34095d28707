// After a successful load: the picture has one of the forms that the texture builder takes,
// 24-bit pixels or palette indices, and the builder reads every row of it, from memory or from
// the file, so a row shorter than its header promises shows up as an out-of-bounds read.
#pragma once

#include <cstdlib>

#include "display/texture_builder.h"
#include "image/decoded_image.h"

inline void BuildTextureOf(DecodedImage& picture) {
    const BITMAPINFOHEADER& header = picture.header;
    const bool knownForm = header.biBitCount == 24 || IsIndexedForm(header);
    if (!knownForm || header.biWidth <= 0 || header.biHeight <= 0) {
        std::abort();
    }
    BuildTexture(picture);
}
