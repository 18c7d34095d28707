// The picture formats the show takes, one row each: which paths go to it, its loader, how what
// the loader made is freed, and the show's text for a picture of it that cannot be loaded. A new
// format is one loader and one row here (picture_formats.cpp).
#pragma once

#include <cstdint>

#include "image/decoded_image.h"

struct PictureFormat {
    // The character after the path's last '.', in either case, for paths of this format.
    char extension;
    LoaderOutcome (*load)(const char* path);
    // Gives back a picture that load made, the way it made it.
    void (*free)(DecodedImage* picture);
    // Shown after the loader's own message when the picture cannot be loaded.
    const char* failure;
    // The bytes the decoder holds beside the picture while it loads, read from the file's
    // headers alone without blocking; null for a format whose decoder holds a few rows at most.
    std::int64_t (*decoderBytes)(const char* path);
};

// The format of a path: only the one character after its last '.' counts, even when that '.'
// lies in a folder name. Null for none.
const PictureFormat* PictureFormatOf(const char* path);

// The refusal of a path that no format takes.
extern const char* const kUnknownPictureTypeMessage;
