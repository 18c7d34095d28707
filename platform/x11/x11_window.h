// Windows that the program creates as X child windows inside the X windows of other programs
// (a host's preview area), as the framework's child windows' side. Their handles are their X
// window ids.
#pragma once

#include "platform/child_window_side.h"

// Makes the windows as X children, paints them with X contexts (platform/x11/x11_dc.h) and
// runs their events on the program's X connection.
const ChildWindowSide& X11ChildWindowSide();
