// The show: load the picture, open the full-screen window, turn the picture until input.
#pragma once

#include "platform/windows_types.h"

// The pointer's screen position just before the show starts; the motion rule measures from it.
extern POINT StartPointerPos;

// argv: { program title, picture path }. Returns 1 after a refused or failed picture (its
// messages shown); once the show runs it does not return.
int RunSaver(int argc, char** argv);
