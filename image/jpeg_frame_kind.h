// What a JPEG file's decoder will hold beyond the picture, read from its markers alone, before
// any decode.
#pragma once

#include <cstdint>

// The bytes of coefficients a progressive frame (Huffman or arithmetic coded) keeps for the
// whole photo until its last scan: 128 for each 8 × 8 block of each component. 0 for any other
// frame, and for a file that cannot be read or has no whole frame header before its first scan;
// the loader itself then judges the file. Only a regular file is read, as the loader reads it, so
// that a named pipe or a device can never make this wait.
std::int64_t ProgressiveCoefficientBytes(const char* path);
