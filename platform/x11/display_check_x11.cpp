#include "platform/x11/display_check.h"

#include <GL/glx.h>

#include "platform/x11/x11_display.h"

bool DisplayCanBeOpened() {
    return ProbeDisplay() != nullptr;
}

Display* ProbeDisplay() {
    // Kept until the process ends: the questions asked before a mode starts share it, and a
    // show pays for one connection of its own, not one per question.
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}

bool DisplayOffersOpenGl() {
    Display* display = ProbeDisplay();
    int errorBase = 0, eventBase = 0;
    return display && glXQueryExtension(display, &errorBase, &eventBase);
}
