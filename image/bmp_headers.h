// The headers of a bitmap file: read as they are stored, then judged. Reading takes whatever
// the file holds; judging alone decides whether and how the picture can be shown.
#pragma once

#include <cstdint>

#include "image/bmp_file_reader.h"
#include "platform/bitmap_types.h"

// What the file's headers say, before anything is decided about them.
struct BmpHeaders {
    BITMAPFILEHEADER file;
    // The 40 bytes from offset 14 as stored; for the 12-byte core header, its fields.
    BITMAPINFOHEADER info;
    bool coreHeader;    // 12-byte header: 16-bit sizes, 3-byte palette entries
    DWORD masks[4];     // red, green, blue, alpha, where the file states them
    DWORD headersEnd;   // file offset just after the headers and masks: where a palette starts
};

// Reads the info header and any masks, the reader standing just after the file header.
BmpHeaders ReadBmpHeaders(BmpFileReader& reader, const BITMAPFILEHEADER& fileHeader);

enum class BmpPixelFormat { Bgr24, Indexed, BitFields, Rle8, Rle4 };

// How the pixel data of a picture that can be shown is stored.
struct BmpLayout {
    BmpPixelFormat format;
    int bitCount;
    std::int64_t width;
    std::int64_t height;  // rows, always positive
    bool topDown;
    int paletteEntries;     // palette entries to read, at most 256
    int paletteEntrySize;   // 4 bytes, or 3 for the core header
    DWORD masks[3];         // red, green, blue for BitFields
    // 24-bit, uncompressed, bottom-up with a full info header: the file's own form, kept as it is.
    bool keepsStoredForm;
};

struct BmpVerdict {
    const char* refusal;  // the message for a picture that cannot be shown, else null
    BmpLayout layout;
};

BmpVerdict JudgeBmpHeaders(const BmpHeaders& headers);
