// The program's GTK side, loaded from the module that comes with the program.
#include "platform/gtk_side.h"
#include "platform/posix/program_module.h"
#include "platform/posix/translation.h"

namespace {
constexpr const char* kModuleMissing = N_("ダイアログのモジュール velmora-gtk.so が見つかりません");
constexpr const char* kModuleBroken = N_("ダイアログのモジュール velmora-gtk.so を読み込めません");

const GtkSide* LoadGtkSide() {
    using Entry = const GtkSide* (*)(const FrameworkCalls*);
    // The compiler cannot check this cast: Entry has to be kept the same as the declaration of
    // velmora_gtk_side.
    const auto entry = reinterpret_cast<Entry>(
        LoadProgramModuleEntry("velmora-gtk.so", VELMORA_GTK_MODULE_FROM_BIN, "velmora_gtk_side",
                               kModuleMissing, kModuleBroken));
    return entry(&FrameworkCallsForGtkSide());
}
}  // namespace

const GtkSide* TheGtkSide() {
    // The static's initialiser runs once, even if two threads arrive together, and later calls
    // return the same table.
    static const GtkSide* const side = LoadGtkSide();
    return side;
}
