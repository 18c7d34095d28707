// The entry of velmora-session-bus.so, the module built from this room.
#include "platform/session_bus/mutter_idle_source.h"
#include "platform/session_bus/session_bus_side.h"

extern "C" __attribute__((visibility("default"))) const SessionBusSide* velmora_session_bus_side() {
    static constexpr SessionBusSide side{OpenMutterIdleSource, ConnectDesktopSession};
    return &side;
}
