// Opens a Windows bitmap file as a decoded picture (image/bmp_picture.h), whose rows are read
// from the file as they are asked for.
#pragma once

#include "image/decoded_image.h"

// The picture, or the loader's message for a file that cannot be shown; the file is then closed.
LoaderOutcome LoadBmpFile(const char* path);

// Closes a picture that LoadBmpFile made.
void FreeBmpPicture(DecodedImage* picture);
