// Reads a Windows bitmap file into DecodedImage.
#pragma once

#include "platform/bitmap_types.h"

// The file header of the last bitmap file read, as stored.
extern BITMAPFILEHEADER BmpFileHeader;

// True when DecodedImage holds the picture; false after the failure has been shown.
bool LoadBmpFile(const char* path);
