#include "res/program_resources.h"

namespace {
constexpr StringResource kStrings[] = {
    {1, "Velmora"},     // the name under which screen-saver hosts list the program
    {57344, "Velmora"}, // the application title
};
}  // namespace

std::span<const StringResource> StringTable() {
    return kStrings;
}
