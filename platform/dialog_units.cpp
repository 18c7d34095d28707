/*
 * Turns a dialog template's measures into pixels, with MulDiv supplying the rounding for
 * positions, sizes, font height and icons.
 */
#include "platform/dialog_units.h"

#include <cstdint>
#include <cstring>

int MulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = (c > 0 ? c : -c) / 2;
    const bool negative = (product < 0) != (c < 0);
    // Half the divisor is added to the magnitude and the sign restored afterwards: -5 × 1 / 2
    // becomes (5 + 1) / 2 = 3, then -3.
    const std::int64_t magnitude = ((product < 0 ? -product : product) + half) / (c > 0 ? c : -c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int AverageCharWidth(int widthOfLetters) {
    // Halves the per-pair width, rounding up: 390 pixels give 15 a pair, then 16 / 2 = 8.
    return (widthOfLetters / 26 + 1) / 2;
}

CRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int cx, int cy) {
    const int left = MulDiv(x, units.x, 4);
    const int top = MulDiv(y, units.y, 8);
    // With units.x 6, x 1 and cx 1 give edges 2 and 4; converting x + cx would give 3.
    return CRect(left, top, left + MulDiv(cx, units.x, 4), top + MulDiv(cy, units.y, 8));
}

LOGFONTA DialogLogFont(const DialogFont& font, int dotsPerInch) {
    LOGFONTA description{};
    // 9 points at 96 dots per inch give -12.
    description.lfHeight = -MulDiv(font.pointSize, dotsPerInch, 72);
    description.lfWeight = font.weight;
    description.lfItalic = font.italic;
    description.lfCharSet = font.charset;
    // At most 31 bytes are copied, so the zeroed last byte still terminates a long name.
    std::strncpy(description.lfFaceName, font.face, LF_FACESIZE - 1);
    return description;
}

int DialogIconSize(int dotsPerInch) {
    return MulDiv(32, dotsPerInch, 96);
}
