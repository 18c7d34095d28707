// The program's icons as GDK pixbufs: in an icon static, and on every window GTK opens.
#pragma once

#include <span>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "platform/windows_types.h"

// The icon of the group at size × size pixels, or null when the resources have no such group;
// the caller unrefs it.
GdkPixbuf* IconPixbuf(UINT groupId, int size);

// Gives every window from now on, and every open one, the program's icon at each of these
// sizes.
void SetDefaultWindowIcons(std::span<const int> sizes);
