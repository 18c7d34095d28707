// A picture in one call: LoadPicture gives the decoded picture of a path, by the format its
// extension names (picture_formats.h), or the texts of its refusal; FreePicture gives the picture
// back the way its loader got it. The loaders show nothing: whoever runs the show shows the
// refusal's texts, in order, or keeps them.
#pragma once

#include <memory>
#include <vector>

#include "image/decoded_image.h"

// Gives back a picture that LoadPicture made; null is ignored.
void FreePicture(DecodedImage* picture);

struct PictureFree {
    void operator()(DecodedImage* picture) const { FreePicture(picture); }
};
using OwnedPicture = std::unique_ptr<DecodedImage, PictureFree>;

struct LoadedPicture {
    OwnedPicture picture;  // null when the picture is refused
    // Untranslated texts, shown in this order: the loader's own message, if it has one, then the
    // format's failure text; for a path no format takes, the one text that says so.
    std::vector<const char*> refusal;
};

// The file is closed again before this returns when the picture is refused.
LoadedPicture LoadPicture(const char* path);
