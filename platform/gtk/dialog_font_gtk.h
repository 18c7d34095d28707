// The dialog fonts on GTK: a template's font becomes a Japanese-capable system font of the same
// point size at the desktop's text resolution, measured for the dialog's base units.
#pragma once

#include <string>

#include <pango/pango.h>

#include "platform/dialog_units.h"
#include "platform/gdi.h"

// The family list that stands in for every face the templates name.
inline constexpr const char* kDialogFontFamilies = "VL PGothic, VL Gothic, sans-serif";

// The resolution GTK draws text at (Xft.dpi, the desktop's text scaling, GDK_DPI_SCALE), in
// whole dots per inch; 96 when the desktop sets none.
int TextDotsPerInch();
// The Pango font for a description; the caller frees it.
PangoFontDescription* PangoFontFor(const LOGFONTA& font);
// The base units of the font, measured as the system measures them.
DialogBaseUnits MeasureBaseUnits(const LOGFONTA& font);
