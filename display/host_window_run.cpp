#include "display/host_window_run.h"

#include <memory>

#include "display/frame_pacer.h"
#include "display/full_screen.h"
#include "display/host_window_messages.h"
#include "display/scene.h"
#include "display/show_picture.h"
#include "display/texture_builder.h"
#include "platform/posix/termination_signal.h"
#include "platform/x11/glx_host_window.h"
#include "platform/x11/refresh_rate.h"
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

// Draws a frame per refresh of the monitors while the window can be seen, and waits while it
// cannot, until a signal or the window's end. The GL start-up and the renderer's warm-up run
// while the picture loads; the picture's verdict comes before the window's.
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
    const int signalled = termination.Descriptor();
    FramePacer pacer(MonitorRefreshRate(), {}, [&](std::chrono::steady_clock::time_point until) {
        host->WaitForEvents(signalled, until);
    });
    while (!termination.Raised()) {
        const GlxHostWindow::Events events = host->TakeEvents();
        if (events.gone) {
            break;
        }
        if (events.resized || events.monitorsChanged) {
            ReshapeHostView(host->Width(), host->Height());
        }
        if (events.monitorsChanged) {
            pacer.SetRefreshRate(MonitorRefreshRate());
        }
        if (!host->Visible()) {
            host->WaitForEvents(signalled, std::nullopt);
            continue;
        }
        if (!pacer.WaitForFrameTime()) {
            continue;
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
