// Sanitizer builds only. The Wayland show and a host's window end through the framework, and
// eglTerminate has Mesa unload its driver with blocks still allocated: the driver is kept
// loaded from the first current context on.
#include <dlfcn.h>

#include <EGL/egl.h>

#include "platform/posix/libraries_kept_loaded.h"

extern "C" EGLBoolean eglMakeCurrent(EGLDisplay display, EGLSurface draw, EGLSurface read,
                                     EGLContext context) {
    using MakeCurrent = EGLBoolean (*)(EGLDisplay, EGLSurface, EGLSurface, EGLContext);
    static const auto realMakeCurrent =
        reinterpret_cast<MakeCurrent>(dlsym(RTLD_NEXT, "eglMakeCurrent"));
    const EGLBoolean made = realMakeCurrent(display, draw, read, context);
    if (made && context != EGL_NO_CONTEXT) {
        KeepLoadedLibrariesOnce();
    }
    return made;
}
