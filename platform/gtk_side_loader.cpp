// The program's GTK side, loaded from the module that comes with the program.
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

#include "platform/gtk_side.h"
#include "platform/posix/program_files.h"
#include "platform/posix/program_module.h"
#include "platform/posix/translation.h"

namespace {
constexpr const char* kModuleMissing = N_("ダイアログのモジュール velmora-gtk.so が見つかりません");
constexpr const char* kModuleBroken = N_("ダイアログのモジュール velmora-gtk.so を読み込めません");
// The status of a program that could not run.
constexpr int kCouldNotRun = 2;

// Without its module the program cannot show what it must: it says why, in one line, and ends.
[[noreturn]] void EndWithout(const char* text) {
    std::fprintf(stderr, "velmora: %s\n", Translate(text));
    std::exit(kCouldNotRun);
}

const GtkSide* LoadGtkSide() {
    // Beside the program in the build tree; in lib/velmora/ once installed.
    const std::string path = FindProgramFile({"velmora-gtk.so", VELMORA_GTK_MODULE_FROM_BIN});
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
    // The module stays loaded until the process ends: GTK cannot be unloaded.
    using Entry = const GtkSide* (*)(const FrameworkCalls*);
    auto entry = reinterpret_cast<Entry>(dlsym(module, "velmora_gtk_side"));
    if (!entry) {
        EndWithout(kModuleBroken);
    }
    return entry(&FrameworkCallsForGtkSide());
}
}  // namespace

const GtkSide* TheGtkSide() {
    static const GtkSide* const side = LoadGtkSide();
    return side;
}
