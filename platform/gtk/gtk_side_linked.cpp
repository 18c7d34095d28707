// Programs that link the GTK side in (the tests) reach it without loading the module.
#include "platform/gtk_side.h"

const GtkSide* TheGtkSide() {
    return velmora_gtk_side();
}
