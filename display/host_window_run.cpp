#include "display/host_window_run.h"

#include <memory>

#include "display/full_screen.h"
#include "display/host_window_messages.h"
#include "display/scene.h"
#include "display/show_picture.h"
#include "display/texture_builder.h"
#include "platform/posix/termination_signal.h"
#include "platform/x11/glx_host_window.h"
#include "platform/x11/screen_monitors.h"
#include "platform/x11/swap_interval.h"

namespace {

enum class HostedEnd { Stopped, PictureRefused, WindowGone, WindowUnusable };

// The root window spans every monitor, so each gets a scene of its own; a host's own window
// lies on one monitor, and a host that covers several runs one show for each.
void ReshapeHostView(int width, int height) {
    if (WindowIsRoot()) {
        ReshapeOverMonitors(width, height);
    } else {
        ReshapeView(width, height);
    }
}

// Draws frame after frame, as fast as they come, until a signal or the window's end. The GL
// start-up and the renderer's warm-up run while the picture loads; the picture's verdict comes
// before the window's.
HostedEnd DrawUntilStopped(HWND window, PictureLoad& picture, TerminationSignal& termination) {
    GlxHostWindow::Failure failure{};
    const std::unique_ptr<GlxHostWindow> host = GlxHostWindow::Open(window, failure);
    // Only while the picture still loads, where it costs the first frame nothing.
    if (host && picture.StillLoading()) {
        WarmRenderer();
    }
    if (!picture.Finish()) {
        return HostedEnd::PictureRefused;
    }
    if (!host) {
        return failure == GlxHostWindow::Failure::NoWindow ? HostedEnd::WindowGone
                                                           : HostedEnd::WindowUnusable;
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

void RunSaverInWindow(const char* path, HWND window) {
    // Before the GL driver starts its threads, so that they never take the signals themselves.
    TerminationSignal termination;
    PictureLoad picture(LoaderForPath(path), path);
    const HostedEnd end = DrawUntilStopped(window, picture, termination);
    ReleaseTexture();
    switch (end) {
    case HostedEnd::PictureRefused:
        ShowMessagesUntilEnd(window, termination);
        break;
    case HostedEnd::WindowUnusable:
        ShowMessage(kWindowUnusable);
        ShowMessagesUntilEnd(window, termination);
        break;
    case HostedEnd::WindowGone:
    case HostedEnd::Stopped:
        break;
    }
}
