#include "platform/gdi_types.h"

namespace {
HBRUSH__ g_blackBrush{RGB(0, 0, 0)};
}  // namespace

HGDIOBJ GetStockObject(int index) {
    return index == BLACK_BRUSH ? &g_blackBrush : nullptr;
}
