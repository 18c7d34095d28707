// A file read whole into fresh pages with plain read(2): the least any BMP reader must do.
#pragma once

#include <cstddef>

struct WholeFile {
    unsigned char* data;  // null when the file cannot be read
    std::size_t bytes;
};

WholeFile ReadWholeFile(const char* path);
void ReleaseWholeFile(WholeFile& file);
