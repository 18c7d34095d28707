// The show: load the picture, open the full-screen window, turn the picture until input.
#pragma once

#include "display/show_run_end.h"
#include "platform/windows_types.h"

// argv: { program title, picture path }. startPointerPos: the pointer's screen position just
// before the show starts; the motion rule measures from it. Refused after a refused or failed
// picture (its messages shown), before any window; else Input or Lost.
ShowRunEnd RunSaver(int argc, char** argv, POINT startPointerPos);
