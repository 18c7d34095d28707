/*
 * Binds the Xft functions at run time, so the program starts without the library being present.
 * TheXftLibrary runs the load once and keeps its outcome; the load opens the library and fills one
 * static table, field by field. Callers get either a complete table or null.
 */
#include "platform/x11/xft_library.h"

#include <cstdio>

#include <dlfcn.h>

namespace {
// The soname of the library that X11/Xft/Xft.h declares (Xft 2).
constexpr const char* kXftSoname = "libXft.so.2";

// Function is deduced from the table's field, whose type comes from Xft's own declaration, so the
// cast cannot drift from the header.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function) {
        std::fprintf(stderr, "velmora: %s\n", dlerror());
    }
    return function != nullptr;
}

const XftLibrary* LoadXftLibrary() {
    // Loaded until the process ends: fontconfig keeps caches that cannot be unloaded safely.
    void* library = dlopen(kXftSoname, RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "velmora: %s\n", dlerror());
        return nullptr;
    }
    static XftLibrary xft{};
    // The chain stops at the first missing symbol, so one failure is reported and the partly
    // filled table is not handed out.
    const bool resolved = Resolve(library, "XftFontOpenName", xft.fontOpenName) &&
                          Resolve(library, "XftFontClose", xft.fontClose) &&
                          Resolve(library, "XftDrawCreate", xft.drawCreate) &&
                          Resolve(library, "XftDrawDestroy", xft.drawDestroy) &&
                          Resolve(library, "XftDrawSetClip", xft.drawSetClip) &&
                          Resolve(library, "XftDrawSetClipRectangles", xft.drawSetClipRectangles) &&
                          Resolve(library, "XftColorAllocValue", xft.colorAllocValue) &&
                          Resolve(library, "XftColorFree", xft.colorFree) &&
                          Resolve(library, "XftDrawRect", xft.drawRect) &&
                          Resolve(library, "XftTextExtentsUtf8", xft.textExtentsUtf8) &&
                          Resolve(library, "XftDrawStringUtf8", xft.drawStringUtf8);
    return resolved ? &xft : nullptr;
}
}  // namespace

const XftLibrary* TheXftLibrary() {
    // A failed load is kept as well: later calls return null without another attempt or message.
    static const XftLibrary* const xft = LoadXftLibrary();
    return xft;
}
