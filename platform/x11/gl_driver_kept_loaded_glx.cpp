// Sanitizer builds only. A host's window is drawn through a display connection of its own, and
// closing it has Mesa unload its driver with blocks still allocated: the leak check at the end
// then reports them from code that is gone, where no suppression can name them. So once a
// context is first made current, everything loaded by then stays loaded until the process ends,
// as the show's driver does, and what the driver holds stays reachable.
#include <dlfcn.h>
#include <link.h>

#include <GL/glx.h>

namespace {
int KeepLoaded(dl_phdr_info* info, size_t /*size*/, void* /*data*/) {
    if (info->dlpi_name && info->dlpi_name[0] != '\0') {
        // Already loaded: this only marks it never to be unloaded.
        dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}
}  // namespace

extern "C" Bool glXMakeCurrent(Display* display, GLXDrawable drawable, GLXContext context) {
    using MakeCurrent = Bool (*)(Display*, GLXDrawable, GLXContext);
    static const auto realMakeCurrent =
        reinterpret_cast<MakeCurrent>(dlsym(RTLD_NEXT, "glXMakeCurrent"));
    const Bool made = realMakeCurrent(display, drawable, context);
    static bool kept = false;
    if (made && context && !kept) {
        kept = true;
        dl_iterate_phdr(KeepLoaded, nullptr);
    }
    return made;
}
