// Decodes a JPEG file into a picture in memory (PictureInMemory).
#pragma once

#include "image/decoded_image.h"

struct jpeg_common_struct;

// The picture, or the loader's message for a file that cannot be shown (none for a file that
// cannot be opened); the file is closed before this returns.
LoaderOutcome LoadJpegFile(const char* path);

// Frees a picture that LoadJpegFile made, and its pixel block, a bitmap section's.
void FreeJpegPicture(DecodedImage* picture);

// The library's fatal-error hook: leaves the library for the loader's failure path.
[[noreturn]] void JpegErrorExit(jpeg_common_struct* info);
