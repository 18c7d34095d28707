// Xft, loaded the first time text must be drawn (the preview, a host's window that shows a
// message). The show draws none, and Xft with fontconfig and FreeType under it would add half
// a megabyte to every show's memory.
#pragma once

#include <X11/Xft/Xft.h>

struct XftLibrary {
    decltype(&XftFontOpenName) fontOpenName;
    decltype(&XftFontClose) fontClose;
    decltype(&XftDrawCreate) drawCreate;
    decltype(&XftDrawDestroy) drawDestroy;
    decltype(&XftDrawSetClip) drawSetClip;
    decltype(&XftDrawSetClipRectangles) drawSetClipRectangles;
    decltype(&XftColorAllocValue) colorAllocValue;
    decltype(&XftColorFree) colorFree;
    decltype(&XftDrawRect) drawRect;
    decltype(&XftTextExtentsUtf8) textExtentsUtf8;
    decltype(&XftDrawStringUtf8) drawStringUtf8;
};

// Xft's functions, loaded on the first call; null when the library cannot be loaded (said
// once on standard error).
const XftLibrary* TheXftLibrary();
