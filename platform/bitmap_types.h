// The Windows bitmap headers, in their on-disk layout: little-endian, packed.
#pragma once

#include "platform/windows_types.h"

#pragma pack(push, 2)
// Two-byte packing keeps bfSize at offset 2, right after bfType; natural alignment would insert
// two bytes of padding there and break the 14-byte layout.
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

// Needs no packing: the two WORDs together fill four bytes, so each field is already aligned and
// the sizes add up to 40.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

constexpr DWORD BI_RGB = 0;
