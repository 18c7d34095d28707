/*
 * Loads through the format row the path picks and stores that row in the picture, so that freeing
 * goes through the same row.
 */
#include "image/load_picture.h"

#include "image/picture_formats.h"

void FreePicture(DecodedImage* picture) {
    if (picture) {
        picture->format->free(picture);
    }
}

LoadedPicture LoadPicture(const char* path) {
    const PictureFormat* format = PictureFormatOf(path);
    if (!format) {
        return {nullptr, {kUnknownPictureTypeMessage}};
    }
    const LoaderOutcome outcome = format->load(path);
    if (!outcome.picture) {
        LoadedPicture refused;
        if (outcome.refusal) {
            refused.refusal.push_back(outcome.refusal);
        }
        refused.refusal.push_back(format->failure);
        return refused;
    }
    // FreePicture calls through this pointer, so it is set before OwnedPicture takes over.
    outcome.picture->format = format;
    return {OwnedPicture(outcome.picture), {}};
}
