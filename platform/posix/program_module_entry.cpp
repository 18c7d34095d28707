#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

#include "platform/posix/program_files.h"
#include "platform/posix/program_module.h"
#include "platform/posix/translation.h"

namespace {
// The status of a program that could not run.
constexpr int kCouldNotRun = 2;

[[noreturn]] void EndSaying(const char* text) {
    std::fprintf(stderr, "velmora: %s\n", Translate(text));
    std::exit(kCouldNotRun);
}
}  // namespace

void* LoadProgramModuleEntry(const char* fileName, const char* fromProgram, const char* entry,
                             const char* missingText, const char* brokenText) {
    const std::string path = FindProgramFile({fileName, fromProgram});
    if (path.empty()) {
        EndSaying(missingText);
    }
    const UniqueFd checked = OpenLoadableProgramModule(path);
    if (!checked.Valid()) {
        EndSaying(brokenText);
    }
    // Never closed: what the module's libraries set up (GTK's, GLib's types) cannot be undone.
    void* module = dlopen(CheckedModulePath(checked).c_str(), RTLD_NOW | RTLD_LOCAL);
    void* found = module ? dlsym(module, entry) : nullptr;
    if (!found) {
        EndSaying(brokenText);
    }
    return found;
}
