/*
 * Keeps window classes in a map from generated name to attributes. Registering builds the name,
 * and a window's creation looks the attributes up by it.
 */
#include "platform/window_class.h"

#include <cstdio>
#include <map>
#include <string>

namespace {
std::map<std::string, WndClassAttributes>& Classes() {
    static std::map<std::string, WndClassAttributes> classes;
    return classes;
}
}  // namespace

LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    // The name spells the attributes, so equal requests share one class.
    char name[96];
    // With a 32-bit style and 64-bit pointers printed as 0x and 16 digits this takes at most 6 + 8
    // + 3 + 3 * 18 = 71 characters, so name is not cut.
    std::snprintf(name, sizeof name, "Class:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                  static_cast<void*>(background), static_cast<const void*>(icon));
    // An existing entry stays as it is, and map nodes do not move, so the returned name outlasts
    // later registrations.
    const auto entry =
        Classes().try_emplace(name, WndClassAttributes{classStyle, cursor, background, icon}).first;
    return entry->first.c_str();
}

const WndClassAttributes* FindWndClass(LPCSTR name) {
    if (!name) {
        return nullptr;
    }
    const auto entry = Classes().find(name);
    return entry == Classes().end() ? nullptr : &entry->second;
}
