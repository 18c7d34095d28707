#include "platform/x11/gl_window.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "platform/icon_pixels.h"
#include "platform/icon_resource.h"
#include "platform/window_identity.h"

namespace {

// _NET_WM_ICON: for each size its width, its height, then its pixels, each value a CARDINAL,
// which Xlib takes as a long whatever the long's width.
std::vector<unsigned long> NetWmIcon(const IconResource& icon) {
    std::size_t count = 0;
    for (const int size : kProgramIconSizes) {
        count += 2 + static_cast<std::size_t>(size) * size;
    }
    // Made at its whole size at once: grown a pixel at a time, its 700 kB were copied and their
    // pages touched anew at each step.
    std::vector<unsigned long> values(count);
    auto next = values.begin();
    for (const int size : kProgramIconSizes) {
        *next++ = static_cast<unsigned long>(size);
        *next++ = static_cast<unsigned long>(size);
        const std::vector<std::uint32_t> argb = IconArgb(icon, size);
        next = std::copy(argb.begin(), argb.end(), next);
    }
    return values;
}

}  // namespace

void IdentifyCurrentGlWindow() {
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (!display || !window) {
        return;
    }
    // The icon before the class: whoever sees the program's class sees its icon too.
    if (const IconResource* icon = FindIconGroup(kProgramIconGroup)) {
        const std::vector<unsigned long> values = NetWmIcon(*icon);
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL,
                        32, PropModeReplace, reinterpret_cast<const unsigned char*>(values.data()),
                        static_cast<int>(values.size()));
    }
    // Xlib takes the strings as writable, though it does not write them.
    std::string resName = kProgramResName;
    std::string resClass = kProgramResClass;
    XClassHint hint{resName.data(), resClass.data()};
    XSetClassHint(display, window, &hint);
    XFlush(display);
}
