#include "platform/posix/libraries_kept_loaded.h"

#include <dlfcn.h>
#include <link.h>

namespace {
int KeepLoaded(dl_phdr_info* info, size_t /*size*/, void* /*data*/) {
    if (info->dlpi_name && info->dlpi_name[0] != '\0') {
        // Already loaded: this only marks it never to be unloaded.
        dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}
}  // namespace

void KeepLoadedLibrariesOnce() {
    static bool kept = false;
    if (!kept) {
        kept = true;
        dl_iterate_phdr(KeepLoaded, nullptr);
    }
}
