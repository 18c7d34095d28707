// A file read whole into fresh pages with plain read(2): the least any BMP reader must do.
#pragma once

#include <cstddef>

struct WholeFile {
    unsigned char* data;  // null when the file cannot be read
    std::size_t bytes;
};

WholeFile ReadWholeFile(const char* path);
void ReleaseWholeFile(WholeFile& file);

struct PixelRows;
// The pixels of one of the bench's BMP files read whole: uncompressed, bottom-up, 24-bit or
// 8-bit with a palette. False for a file too short to hold the headers.
bool BmpPixelRows(const WholeFile& file, PixelRows& rows);
