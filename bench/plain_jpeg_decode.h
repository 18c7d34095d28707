// A plain libjpeg decode into one buffer of fresh pages: every parameter at its default but the
// scale, which the reference chooses for itself (reference_fit.h).
#pragma once

#include <cstddef>

struct PlainPicture {
    unsigned char* rgb;  // width × height × components bytes, top row first; null on failure
    std::size_t bytes;
    unsigned width;
    unsigned height;
    int components;
};

PlainPicture PlainJpegDecode(const char* path);
void ReleasePlainPicture(PlainPicture& picture);
