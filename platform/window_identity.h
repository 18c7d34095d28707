// How the desktop knows the program's windows: one class for the window manager and the menu
// entry (WM_CLASS), and the program's own icon at the sizes that panels, switchers and the icon
// theme ask for.
#pragma once

#include <array>

#include "platform/windows_types.h"

inline constexpr const char* kProgramResName = "velmora";
inline constexpr const char* kProgramResClass = "Velmora";

// The framework's id of the program's icon group (the main frame's resources).
inline constexpr UINT kProgramIconGroup = 128;
// Square sizes in pixels, the icon's own first.
inline constexpr std::array<int, 5> kProgramIconSizes = {32, 48, 64, 128, 256};
