// A text buffer for GtkEntry without GTK's own cap of 64 KiB, so that a field shows the whole
// of a long text.
#pragma once

#include <gtk/gtk.h>

// A new, empty buffer (a full reference).
GtkEntryBuffer* NewUnboundedEntryBuffer();
