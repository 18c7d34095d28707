#include "display/host_window_run.h"

#include <memory>

#include "display/full_screen.h"
#include "display/scene.h"
#include "display/show_picture.h"
#include "display/texture_builder.h"
#include "platform/x11/glx_host_window.h"
#include "platform/x11/screen_monitors.h"
#include "platform/x11/swap_interval.h"
#include "platform/posix/termination_signal.h"

namespace {

constexpr const char* kWindowUnusable = "指定されたウィンドウに描画できません";

enum class HostedEnd { Stopped, WindowUnusable };

// The root window spans every monitor, so each gets a scene of its own; a host's own window
// lies on one monitor, and a host that covers several runs one show for each.
void ReshapeHostView(int width, int height) {
    if (WindowIsRoot()) {
        ReshapeOverMonitors(width, height);
    } else {
        ReshapeView(width, height);
    }
}

// Draws frame after frame, as fast as they come, until a signal or the window's end.
HostedEnd DrawUntilStopped(HWND window) {
    // Before the GL driver starts its threads, so that they never take the signal themselves.
    TerminationSignal termination;
    const std::unique_ptr<GlxHostWindow> host = GlxHostWindow::Open(window);
    if (!host) {
        return HostedEnd::WindowUnusable;
    }
    SyncSwapsToRefresh();
    InitScene();
    ReshapeHostView(host->Width(), host->Height());
    while (!termination.Raised()) {
        const GlxHostWindow::Events events = host->TakeEvents();
        if (events.gone) {
            break;
        }
        if (events.resized) {
            ReshapeHostView(host->Width(), host->Height());
        }
        DrawSceneFrame();
        host->SwapBuffers();
    }
    return HostedEnd::Stopped;
}

}  // namespace

int RunSaverInWindow(const char* path, HWND window) {
    const PictureLoader loader = LoaderForPath(path);
    if (!LoadPictureTexture(loader, path)) {
        return 1;
    }
    // The messages come once the signals have their default action back.
    const HostedEnd end = DrawUntilStopped(window);
    ReleaseTexture();
    switch (end) {
    case HostedEnd::WindowUnusable:
        ShowMessage(kWindowUnusable);
        return 1;
    case HostedEnd::Stopped:
        break;
    }
    return 0;
}
