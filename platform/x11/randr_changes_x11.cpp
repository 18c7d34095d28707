/*
 * Subscribes to RandR's events on the root window, then recognises them by their offset from the
 * event base that the subscription returned.
 */
#include "platform/x11/randr_changes.h"

#include <X11/extensions/Xrandr.h>

int SelectRandrChanges(Display* display) {
    int eventBase = -1;
    int errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase)) {
        return -1;
    }
    XRRSelectInput(display, DefaultRootWindow(display),
                   RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    return eventBase;
}

bool IsRandrChange(XEvent& event, int randrEventBase) {
    // CRTC and output changes both arrive as RRNotify, so two types cover the three masks
    // selected.
    if (randrEventBase < 0 || (event.type != randrEventBase + RRScreenChangeNotify &&
                               event.type != randrEventBase + RRNotify)) {
        return false;
    }
    XRRUpdateConfiguration(&event);
    return true;
}
