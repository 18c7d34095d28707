// Tests that link the GTK side in reach it through the same tables as the program, without
// loading the module.
#include "platform/gtk_side.h"

const GtkSide* TheGtkSide() {
    static const GtkSide* const side = velmora_gtk_side(&FrameworkCallsForGtkSide());
    return side;
}
