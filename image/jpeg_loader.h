// Decodes a JPEG file into DecodedImage.
#pragma once

struct jpeg_common_struct;

// True when DecodedImage holds the picture; false after any failure message has been shown.
bool LoadJpegFile(const char* path);

// The library's fatal-error hook: leaves the library for the loader's failure path.
[[noreturn]] void JpegErrorExit(jpeg_common_struct* info);
