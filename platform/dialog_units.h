// Dialog units: a quarter of the dialog font's average character width across, an eighth of
// its character height down. The font is the template's point size at the screen's resolution,
// so a desktop that scales its text scales the dialogs with it.
#pragma once

#include "platform/dialog_template.h"
#include "platform/gdi.h"
#include "platform/geometry.h"

struct DialogBaseUnits {
    int x; // average character width, pixels
    int y; // character height, pixels
};

// a × b / c, rounded half away from zero, as the system's MulDiv.
int MulDiv(int a, int b, int c);
// The average character width from the width of "A".."Z" followed by "a".."z".
int AverageCharWidth(int widthOfLetters);
// A template rectangle (x, y, cx, cy in dialog units) in pixels; each value is converted on its own.
CRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int cx, int cy);
// The template font as a font description: its height in pixels at the screen's resolution.
LOGFONTA DialogLogFont(const DialogFont& font, int dotsPerInch);
// The side of an icon in a dialog: 32 pixels at 96 dots per inch, in proportion elsewhere.
int DialogIconSize(int dotsPerInch);
