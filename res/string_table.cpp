#include "platform/resources.h"

namespace {
struct StringResource {
    UINT id;
    LPCSTR text;
};

constexpr StringResource kStrings[] = {
    {1, "Velmora"},     // the name under which screen-saver hosts list the program
    {57344, "Velmora"}, // the application title
};
}  // namespace

LPCSTR LoadResourceString(UINT id) {
    for (const StringResource& entry : kStrings) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return nullptr;
}
