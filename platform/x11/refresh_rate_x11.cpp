/*
 * Finds the fastest refresh rate among the CRTCs in use. Each CRTC names its mode only by id, so
 * the id is looked up in the screen resources' mode list, and the rate is worked out from that
 * mode's timings.
 */
#include "platform/x11/monitors.h"

#include <memory>

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace {

struct ResourcesDeleter {
    void operator()(XRRScreenResources* resources) const { XRRFreeScreenResources(resources); }
};

struct CrtcDeleter {
    void operator()(XRRCrtcInfo* crtc) const { XRRFreeCrtcInfo(crtc); }
};

// The mode's frames per second from its timings; 0 when it has none.
double ModeRate(const XRRModeInfo& mode) {
    // Double scan sends each line twice; interlace counts fields, of half the lines each. With
    // vTotal 1125 interlaced, lines is 562.5, and 74.25 MHz / (2200 * 562.5) gives 60.
    double lines = mode.vTotal;
    if (mode.modeFlags & RR_DoubleScan) {
        lines *= 2;
    }
    if (mode.modeFlags & RR_Interlace) {
        lines /= 2;
    }
    if (mode.hTotal == 0 || lines <= 0) {
        return 0.0;
    }
    return static_cast<double>(mode.dotClock) / (mode.hTotal * lines);
}

}  // namespace

double MonitorRefreshRate() {
    return MonitorRefreshRate(glXGetCurrentDisplay());
}

double MonitorRefreshRate(Display* display) {
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // CRTCs and their modes came with RandR 1.2; an older server yields 0.
    if (!display || !XRRQueryExtension(display, &eventBase, &errorBase) ||
        !XRRQueryVersion(display, &major, &minor) || (major == 1 && minor < 2)) {
        return 0.0;
    }
    // Takes the configuration the server already holds, without making it probe the outputs again.
    std::unique_ptr<XRRScreenResources, ResourcesDeleter> resources(
        XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display)));
    if (!resources) {
        return 0.0;
    }
    double highest = 0.0;
    for (int c = 0; c < resources->ncrtc; ++c) {
        std::unique_ptr<XRRCrtcInfo, CrtcDeleter> crtc(
            XRRGetCrtcInfo(display, resources.get(), resources->crtcs[c]));
        // A CRTC without a mode is switched off.
        if (!crtc || crtc->mode == None) {
            continue;
        }
        for (int m = 0; m < resources->nmode; ++m) {
            if (resources->modes[m].id == crtc->mode) {
                const double rate = ModeRate(resources->modes[m]);
                highest = rate > highest ? rate : highest;
            }
        }
    }
    return highest;
}
