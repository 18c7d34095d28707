// A plain libjpeg decode, every parameter at its default, into one buffer of fresh pages.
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

// Fresh anonymous pages, as a new process gets them: the first touch of each is paid again.
unsigned char* FreshPages(std::size_t bytes);
void ReleasePages(unsigned char* pages, std::size_t bytes);
