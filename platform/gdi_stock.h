// The stock drawing objects: made once, never deleted, valid for the life of the process.
#pragma once

#include "platform/gdi.h"

constexpr int BLACK_BRUSH = 4;

// Null for an index that names no stock object here.
HGDIOBJ GetStockObject(int index);
