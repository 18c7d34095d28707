// The room's calls in the program: each loads the module that comes with the program on the
// first call and hands it on.
#include "platform/posix/program_module.h"
#include "platform/posix/translation.h"
#include "platform/session_bus/mutter_idle_source.h"
#include "platform/session_bus/session_bus_side.h"

namespace {
// N_ leaves the text as it is; it is translated when LoadProgramModuleEntry has to print it.
constexpr const char* kModuleMissing =
    N_("セッションバスのモジュール velmora-session-bus.so が見つかりません");
constexpr const char* kModuleBroken =
    N_("セッションバスのモジュール velmora-session-bus.so を読み込めません");

const SessionBusSide* LoadSessionBusSide() {
    using Entry = const SessionBusSide* (*)();
    // Never null, since LoadProgramModuleEntry ends the process instead of returning without an
    // entry. The name is looked up as text, so it must match the module's extern "C" function, and
    // Entry must match its signature.
    const auto entry = reinterpret_cast<Entry>(
        LoadProgramModuleEntry("velmora-session-bus.so", VELMORA_SESSION_BUS_MODULE_FROM_BIN,
                               "velmora_session_bus_side", kModuleMissing, kModuleBroken));
    return entry();
}

const SessionBusSide& TheSessionBusSide() {
    // Initialised on the first call only, even with several threads, so both functions below share
    // one loaded module. The table is static in the module, which stays loaded, so the pointer
    // remains valid.
    static const SessionBusSide* const side = LoadSessionBusSide();
    return *side;
}
}  // namespace

std::unique_ptr<IdleSource> OpenMutterIdleSource(std::chrono::milliseconds idleTime,
                                                 IdleObserver& observer) {
    // Goes through the table to the module's function of the same name.
    return TheSessionBusSide().openMutterIdleSource(idleTime, observer);
}

std::unique_ptr<DesktopSession> ConnectDesktopSession(DesktopSessionObserver& observer) {
    return TheSessionBusSide().connectDesktopSession(observer);
}
