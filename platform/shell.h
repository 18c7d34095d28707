// Opening documents and addresses with the desktop's handler for them.
#pragma once

#include "platform/windows_types.h"

constexpr int SW_SHOWNORMAL = 1;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

// verb "open": file (an address or a path) goes, as one argument, to the desktop's default
// handler for it; no shell or command line is built from it. Greater than 32 when the handler
// was started, else 2 (not found) or 31 (no handler).
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                        LPCSTR directory, int show);
