/*
 * Keeps the given side's address, not a copy; a later call replaces it.
 */
#include "platform/child_window_side.h"

namespace {
const ChildWindowSide* g_side = nullptr;
}  // namespace

void UseChildWindowSide(const ChildWindowSide& side) {
    g_side = &side;
}

const ChildWindowSide* TheChildWindowSide() {
    return g_side;
}
