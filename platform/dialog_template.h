// Dialog templates: the program's dialogs as data (res/), from which the framework builds them.
// Positions and sizes are in dialog units; texts are UTF-8.
#pragma once

#include <span>

#include "platform/windows_types.h"

struct DialogFont {
    WORD pointSize;
    WORD weight; // 0: the face's normal weight
    BYTE italic;
    BYTE charset;
    LPCSTR face;
};

struct DialogItemTemplate {
    DWORD helpId;
    DWORD exStyle;
    DWORD style;
    short x;
    short y;
    short cx;
    short cy;
    int id;
    LPCSTR windowClass; // "button", "edit" or "static"
    LPCSTR text;        // null when the control names a resource by number
    WORD resourceId;    // the icon of an SS_ICON static
};

// An extended dialog template (version 1).
struct DialogTemplate {
    UINT id;
    WORD language;
    WORD version;
    DWORD helpId;
    DWORD exStyle;
    DWORD style;
    short x;
    short y;
    short cx;
    short cy;
    LPCSTR menu;        // null: none
    LPCSTR windowClass; // null: the dialog class
    LPCSTR title;
    DialogFont font;
    std::span<const DialogItemTemplate> items;
};

// The template with that id, or null.
const DialogTemplate* FindDialogTemplate(UINT id);
