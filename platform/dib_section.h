// Device-independent bitmap sections: pixel memory described by a bitmap header.
#pragma once

#include "platform/bitmap_types.h"

struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HDC__;
using HDC = HDC__*;
using HANDLE = void*;

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

constexpr UINT DIB_RGB_COLORS = 0;

// Pixel memory for the uncompressed picture that info's header describes: stride × |biHeight|
// bytes, stride = biBitCount × biWidth bits rounded up to whole 32-bit words. *bits gets its
// address. The memory lives until the process ends or FreeDIBSectionBits gives it back. Null
// (and *bits null) on failure: a size of zero, a negative width, or too little memory.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);

// Gives back the section whose pixel memory CreateDIBSection put at bits, for an owner that
// knows nothing reads it again; bits that are no live section's are left alone.
void FreeDIBSectionBits(void* bits);
