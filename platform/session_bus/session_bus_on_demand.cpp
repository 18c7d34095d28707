// The room's calls in the program: each loads the module that comes with the program on the
// first call and hands it on.
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

#include "platform/posix/program_files.h"
#include "platform/posix/program_module.h"
#include "platform/posix/translation.h"
#include "platform/session_bus/mutter_idle_source.h"
#include "platform/session_bus/session_bus_side.h"

namespace {
constexpr const char* kModuleMissing =
    N_("セッションバスのモジュール velmora-session-bus.so が見つかりません");
constexpr const char* kModuleBroken =
    N_("セッションバスのモジュール velmora-session-bus.so を読み込めません");
// The status of a program that could not run.
constexpr int kCouldNotRun = 2;

// Without its module the idle host cannot serve the desktop: it says why, in one line, and ends.
[[noreturn]] void EndWithout(const char* text) {
    std::fprintf(stderr, "velmora: %s\n", Translate(text));
    std::exit(kCouldNotRun);
}

const SessionBusSide* LoadSessionBusSide() {
    // Beside the program in the build tree; in lib/velmora/ once installed.
    const std::string path =
        FindProgramFile({"velmora-session-bus.so", VELMORA_SESSION_BUS_MODULE_FROM_BIN});
    if (path.empty()) {
        EndWithout(kModuleMissing);
    }
    const UniqueFd checked = OpenLoadableProgramModule(path);
    if (!checked.Valid()) {
        EndWithout(kModuleBroken);
    }
    void* module = dlopen(CheckedModulePath(checked).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        EndWithout(kModuleBroken);
    }
    // The module stays loaded until the process ends: GLib's types cannot be unloaded.
    using Entry = const SessionBusSide* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(module, "velmora_session_bus_side"));
    if (!entry) {
        EndWithout(kModuleBroken);
    }
    return entry();
}

const SessionBusSide& TheSessionBusSide() {
    static const SessionBusSide* const side = LoadSessionBusSide();
    return *side;
}
}  // namespace

std::unique_ptr<IdleSource> OpenMutterIdleSource(std::chrono::milliseconds idleTime,
                                                 IdleObserver& observer) {
    return TheSessionBusSide().openMutterIdleSource(idleTime, observer);
}

std::unique_ptr<DesktopSession> ConnectDesktopSession(DesktopSessionObserver& observer) {
    return TheSessionBusSide().connectDesktopSession(observer);
}
