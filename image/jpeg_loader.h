// Decodes a JPEG file into DecodedImage.
#pragma once

// True when DecodedImage holds the picture; false after any failure message has been shown.
bool LoadJpegFile(const char* path);
