#include "display/host_window_run.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/frame_pacer.h"
#include "display/host_window_messages.h"
#include "display/monitor_span.h"
#include "display/scene.h"
#include "display/show_loop.h"
#include "display/picture_load.h"
#include "display/texture_builder.h"
#include "platform/posix/shown_file_name.h"
#include "platform/posix/termination_signal.h"
#include "platform/posix/translation.h"
#include "platform/x11/egl_host_window.h"

namespace {

constexpr const char* kNoPictureChosen =
    N_("画像が選ばれていません。velmora を実行して画像を選んでください");
// TRANSLATORS: followed by the path of the picture, on the same line.
constexpr const char* kPictureNotShown = N_("表示できなかったファイル:");

enum class HostedEnd { Stopped, PictureRefused, WindowGone, WindowUnusable };

// The host's window as the drawing loop sees it: one surface, the context current on it.
class HostWindowSurface final : public ShowSurface {
public:
    explicit HostWindowSurface(EglHostWindow& host) : m_host(host) { Reshape(); }

    // The root window spans every monitor, so each gets a scene of its own; a host's own
    // window lies on one monitor, and a host that covers several runs one show for each.
    void Reshape() {
        const int width = m_host.Width();
        const int height = m_host.Height();
        m_viewports = m_host.IsRoot()
                          ? MonitorViewports(m_host.MonitorRectsInWindow(), width, height)
                          : std::vector<Viewport>{{0, 0, width, height}};
    }

    bool MakeCurrent() override { return true; }
    std::vector<Viewport> Viewports() const override { return m_viewports; }
    void Swap() override { m_host.SwapBuffers(); }

private:
    EglHostWindow& m_host;
    std::vector<Viewport> m_viewports;
};

// A frame per refresh of the monitors while the window can be seen, none while it cannot.
class HostWindowSurfaces final : public ShowSurfaces {
public:
    explicit HostWindowSurfaces(EglHostWindow& host)
        : m_host(host), m_surface(host),
          m_pacer(host.MonitorRefreshRate(), {},
                  [this](std::chrono::steady_clock::time_point until) {
                      m_host.WaitForEvents(m_otherFd, until);
                  }) {}

    Events WaitForFrames(int otherFd) override {
        m_otherFd = otherFd;
        m_ready = false;
        const EglHostWindow::Events events = m_host.TakeEvents();
        if (events.gone) {
            return {.gone = true, .pointer = {}};
        }
        if (events.resized || events.monitorsChanged) {
            m_surface.Reshape();
        }
        if (events.monitorsChanged) {
            m_pacer.SetRefreshRate(m_host.MonitorRefreshRate());
        }
        if (!m_host.Visible()) {
            m_host.WaitForEvents(otherFd, std::nullopt);
            return {};
        }
        m_ready = m_pacer.WaitForFrameTime();
        return {};
    }

    std::vector<ShowSurface*> ReadySurfaces() override {
        return m_ready ? std::vector<ShowSurface*>{&m_surface} : std::vector<ShowSurface*>{};
    }

private:
    EglHostWindow& m_host;
    HostWindowSurface m_surface;
    int m_otherFd = -1;
    FramePacer m_pacer;
    bool m_ready = false;
};

// Draws until a signal or the window's end; input goes to the host and ends nothing. The GL
// start-up and the renderer's warm-up run while the picture loads (the warm-up after it, for a
// picture that loaded first); the picture's verdict comes before the window's.
HostedEnd DrawUntilStopped(HWND window, PictureLoad& picture, TerminationSignal& termination) {
    EglHostWindow::Failure failure{};
    const std::unique_ptr<EglHostWindow> host = EglHostWindow::Open(window, failure);
    // While the picture loads, or before the first frame of one loaded already; never for a
    // picture refused before the GL start-up.
    if (host && (picture.StillLoading() || picture.Finish())) {
        WarmRenderer();
    }
    if (!picture.Finish()) {
        return HostedEnd::PictureRefused;
    }
    if (!host) {
        return failure == EglHostWindow::Failure::NoWindow ? HostedEnd::WindowGone
                                                           : HostedEnd::WindowUnusable;
    }
    InitScene(picture.TakeTexture());
    HostWindowSurfaces surfaces(*host);
    ShowLoop(surfaces, &termination).Run();
    return HostedEnd::Stopped;
}

}  // namespace

void RunSaverInWindow(const char* path, HWND window) {
    // Before the GL driver starts its threads, so that they never take the signals themselves.
    TerminationSignal termination;
    if (*path == '\0') {
        ShowMessage(kNoPictureChosen);
        ShowMessagesUntilEnd(window, termination);
        return;
    }
    PictureLoad picture(path);
    const HostedEnd end = DrawUntilStopped(window, picture, termination);
    picture.ReleaseTexture();
    switch (end) {
    case HostedEnd::PictureRefused:
        // The host may have handed over another path than the one chosen (a settings line
        // that broke it at a space, say): the window names the one it got.
        ShowMessage((std::string(Translate(kPictureNotShown)) + " " + ShownFileName(path)).c_str());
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
