// Sanitizer builds only. A host's window is drawn through a display connection of its own, and
// closing it has Mesa unload its driver with blocks still allocated: the driver is kept loaded
// from the first current context on.
#include <dlfcn.h>

#include <GL/glx.h>

#include "platform/posix/libraries_kept_loaded.h"

extern "C" Bool glXMakeCurrent(Display* display, GLXDrawable drawable, GLXContext context) {
    using MakeCurrent = Bool (*)(Display*, GLXDrawable, GLXContext);
    static const auto realMakeCurrent =
        reinterpret_cast<MakeCurrent>(dlsym(RTLD_NEXT, "glXMakeCurrent"));
    const Bool made = realMakeCurrent(display, drawable, context);
    if (made && context) {
        KeepLoadedLibrariesOnce();
    }
    return made;
}
