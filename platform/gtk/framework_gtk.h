// The framework's calls, as the program handed them to the GTK side's entry: the GTK side links
// nothing of the framework, so that there is one of each, the program's.
#pragma once

#include "platform/gtk_side.h"

const FrameworkCalls& Framework();
