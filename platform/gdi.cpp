/*
 * Creates, reads and deletes brushes and fonts behind handles that are checked before use.
 * Creation enters each object in one shared set, lookups go through Live, and deletion takes the
 * object out again.
 */
#include "platform/gdi.h"

#include <cstring>
#include <memory>
#include <set>

namespace {
// Every live object, so that a stale or foreign handle is refused instead of followed.
std::set<HGDIOBJ>& LiveObjects() {
    static std::set<HGDIOBJ> objects;
    return objects;
}

template <typename Object>
Object* Live(HGDIOBJ object) {
    // Membership comes first because dynamic_cast reads the object itself, which must not happen
    // for a deleted one.
    if (!object || !LiveObjects().count(object)) {
        return nullptr;
    }
    // Gives null for a live object of another kind, such as a brush passed as a font.
    return dynamic_cast<Object*>(object);
}

template <typename Object>
Object* Keep(std::unique_ptr<Object> object) {
    // Inserted before release, so the unique_ptr still frees the object if the insertion throws.
    LiveObjects().insert(object.get());
    return object.release();
}
}  // namespace

HBRUSH CreateSolidBrush(COLORREF color) {
    return Keep(std::make_unique<HBRUSH__>(color));
}

HFONT CreateFontIndirectA(const LOGFONTA* description) {
    return description ? Keep(std::make_unique<HFONT__>(*description)) : nullptr;
}

int GetObjectA(HGDIOBJ object, int size, void* buffer) {
    HFONT font = Live<HFONT__>(object);
    if (!font || !buffer || size < static_cast<int>(sizeof(LOGFONTA))) {
        return 0;
    }
    std::memcpy(buffer, &font->font, sizeof(LOGFONTA));
    return sizeof(LOGFONTA);
}

BOOL DeleteObject(HGDIOBJ object) {
    if (!Live<HGDIOBJ__>(object)) {
        return FALSE;
    }
    LiveObjects().erase(object);
    // The virtual destructor lets a brush or font be deleted through the base pointer.
    delete object;
    return TRUE;
}

const LOGFONTA* FontDescription(HFONT font) {
    HFONT live = Live<HFONT__>(font);
    return live ? &live->font : nullptr;
}

bool BrushColor(HBRUSH brush, COLORREF& color) {
    HBRUSH live = Live<HBRUSH__>(brush);
    if (!live) {
        return false;
    }
    color = live->color;
    return true;
}
