/*
 * Takes the display and drawable current on the calling thread, then tries the EXT, MESA and SGI
 * swap controls in that order; the first both listed and resolved to a function gets the interval.
 */
#include "platform/x11/gl_window.h"

#include <cstring>

#include <GL/glx.h>

namespace {

// Whether the space-separated extension list names exactly this extension.
bool Offers(const char* extensions, const char* name) {
    const std::size_t length = std::strlen(name);
    // A match must be a whole word: in "GLX_EXT_swap_control_tear" the name "GLX_EXT_swap_control"
    // is followed by '_', so the search goes on behind it. A null list ends the loop at once.
    for (const char* at = extensions; at && (at = std::strstr(at, name)); at += length) {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

template <typename Function>
Function Lookup(const char* name) {
    return reinterpret_cast<Function>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace

void SyncSwapsToRefresh() {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) {
        return;
    }
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    // The list is asked before the lookup because glXGetProcAddressARB can return a non-null
    // pointer for a function that is not supported.
    if (Offers(extensions, "GLX_EXT_swap_control")) {
        if (const auto swapInterval = Lookup<PFNGLXSWAPINTERVALEXTPROC>("glXSwapIntervalEXT")) {
            swapInterval(display, drawable, 1);
            return;
        }
    }
    if (Offers(extensions, "GLX_MESA_swap_control")) {
        if (const auto swapInterval = Lookup<PFNGLXSWAPINTERVALMESAPROC>("glXSwapIntervalMESA")) {
            // Unlike the EXT call, this one names no drawable: it acts on the current context.
            swapInterval(1);
            return;
        }
    }
    if (Offers(extensions, "GLX_SGI_swap_control")) {
        if (const auto swapInterval = Lookup<PFNGLXSWAPINTERVALSGIPROC>("glXSwapIntervalSGI")) {
            swapInterval(1);
        }
    }
}
