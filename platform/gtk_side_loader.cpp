// The program's GTK side, loaded from the module that comes with the program.
#include <cstdio>
#include <cstdlib>

#include "platform/gtk_side.h"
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
    ModuleEntryFailure failure{};
    using Entry = const GtkSide* (*)(const FrameworkCalls*);
    const auto entry = reinterpret_cast<Entry>(LoadProgramModuleEntry(
        "velmora-gtk.so", VELMORA_GTK_MODULE_FROM_BIN, "velmora_gtk_side", failure));
    if (!entry) {
        EndWithout(failure == ModuleEntryFailure::Missing ? kModuleMissing : kModuleBroken);
    }
    return entry(&FrameworkCallsForGtkSide());
}
}  // namespace

const GtkSide* TheGtkSide() {
    static const GtkSide* const side = LoadGtkSide();
    return side;
}
