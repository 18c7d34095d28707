/*
 * Hands out one black brush, created on the first request and shared afterwards.
 */
#include "platform/gdi_stock.h"

HGDIOBJ GetStockObject(int index) {
    if (index == BLACK_BRUSH) {
        static const HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
        return black;
    }
    return nullptr;
}
