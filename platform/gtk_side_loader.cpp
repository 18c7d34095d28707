// The program's GTK side, loaded from the module that comes with the program.
#include <cstdio>

#include <dlfcn.h>

#include "platform/gtk_side.h"
#include "platform/posix/program_files.h"
#include "platform/posix/translation.h"

namespace {
constexpr const char* kModuleMissing = N_("ダイアログのモジュール velmora-gtk.so が見つかりません");

const GtkSide* LoadGtkSide() {
    // Beside the program in the build tree; in lib/velmora/ once installed.
    const std::string path = FindProgramFile({"velmora-gtk.so", VELMORA_GTK_MODULE_FROM_BIN});
    if (path.empty()) {
        std::fprintf(stderr, "velmora: %s\n", Translate(kModuleMissing));
        return nullptr;
    }
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "velmora: %s\n", dlerror());
        return nullptr;
    }
    // The module stays loaded until the process ends: GTK cannot be unloaded.
    using Entry = const GtkSide* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(module, "velmora_gtk_side"));
    if (!entry) {
        std::fprintf(stderr, "velmora: %s\n", dlerror());
        return nullptr;
    }
    return entry();
}
}  // namespace

const GtkSide* TheGtkSide() {
    static const GtkSide* const side = LoadGtkSide();
    return side;
}
