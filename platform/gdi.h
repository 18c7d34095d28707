// Colours, brushes and fonts as the drawing interfaces take them. A brush is a colour and a font
// is its description; each backend turns them into its own drawing when it paints.
#pragma once

#include "platform/windows_types.h"

// 0x00BBGGRR
using COLORREF = DWORD;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

constexpr int LF_FACESIZE = 32;

struct LOGFONTA {
    LONG lfHeight; // negative: the character height in pixels
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight; // 0: the face's normal weight
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(LOGFONTA) == 60);

constexpr BYTE DEFAULT_CHARSET = 1;
constexpr LONG FW_NORMAL = 400;

struct HGDIOBJ__ {
    HGDIOBJ__() = default;
    HGDIOBJ__(const HGDIOBJ__&) = delete;
    HGDIOBJ__& operator=(const HGDIOBJ__&) = delete;
    virtual ~HGDIOBJ__() = default;
};
struct HBRUSH__ : HGDIOBJ__ {
    explicit HBRUSH__(COLORREF c) : color(c) {}
    COLORREF color;
};
struct HFONT__ : HGDIOBJ__ {
    explicit HFONT__(const LOGFONTA& description) : font(description) {}
    LOGFONTA font;
};
using HGDIOBJ = HGDIOBJ__*;
using HBRUSH = HBRUSH__*;
using HFONT = HFONT__*;

HBRUSH CreateSolidBrush(COLORREF color);
HFONT CreateFontIndirectA(const LOGFONTA* description);
// Copies the object's description (a font's LOGFONTA) into buffer; the bytes copied, 0 when
// the object is no font or buffer is too small.
int GetObjectA(HGDIOBJ object, int size, void* buffer);
// FALSE for a handle that names no live object.
BOOL DeleteObject(HGDIOBJ object);
// The font's description, or null for a handle that names no live font.
const LOGFONTA* FontDescription(HFONT font);
// The brush's colour; false for a handle that names no live brush.
bool BrushColor(HBRUSH brush, COLORREF& color);
