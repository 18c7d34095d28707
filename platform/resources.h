// The program's resources, which the program itself defines (res/), looked up by id.
#pragma once

#include "platform/windows_types.h"

// The string resource id, or null when the string table has none.
LPCSTR LoadResourceString(UINT id);

// The framework's title string: the application's name.
constexpr UINT AFX_IDS_APP_TITLE = 57344;
