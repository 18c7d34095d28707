#include <dlfcn.h>

#include "platform/posix/program_files.h"
#include "platform/posix/program_module.h"

void* LoadProgramModuleEntry(const char* fileName, const char* fromProgram, const char* entry,
                             ModuleEntryFailure& failure) {
    const std::string path = FindProgramFile({fileName, fromProgram});
    if (path.empty()) {
        failure = ModuleEntryFailure::Missing;
        return nullptr;
    }
    failure = ModuleEntryFailure::Broken;
    const UniqueFd checked = OpenLoadableProgramModule(path);
    if (!checked.Valid()) {
        return nullptr;
    }
    // Never closed: what the module's libraries set up (GTK's, GLib's types) cannot be undone.
    void* module = dlopen(CheckedModulePath(checked).c_str(), RTLD_NOW | RTLD_LOCAL);
    return module ? dlsym(module, entry) : nullptr;
}
