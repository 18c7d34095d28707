// Maps window handles to the GTK windows that stand behind them.
#pragma once

#include <gtk/gtk.h>

#include "platform/windows_types.h"

// The top-level GTK window of a handle made by this program; null for no handle or another's.
GtkWindow* GtkWindowForHandle(HWND handle);
