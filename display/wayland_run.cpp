#include "display/wayland_run.h"

#include <memory>
#include <vector>

#include <malloc.h>

#include "display/scene.h"
#include "display/show_loop.h"
#include "display/show_picture.h"
#include "display/texture_builder.h"
#include "platform/message_box.h"
#include "platform/wayland/wayland_show.h"

namespace {

// An output's surface as the loop sees it: one scene over its whole buffer.
class OutputView final : public ShowSurface {
public:
    explicit OutputView(OutputSurface& surface) : m_surface(surface) {}

    bool MakeCurrent() override { return m_surface.MakeCurrent(); }
    std::vector<Viewport> Viewports() const override {
        const BufferSize buffer = m_surface.Buffer();
        return {{0, 0, buffer.width, buffer.height}};
    }
    void Swap() override { m_surface.Swap(); }

private:
    OutputSurface& m_surface;
};

class OutputViews final : public ShowSurfaces {
public:
    explicit OutputViews(WaylandShow& show) : m_show(show) {}

    Events WaitForFrames(int otherFd) override {
        m_views.clear();
        WaylandShow::Events events = m_show.WaitForFrames(otherFd);
        return {events.pressed, events.gone, std::move(events.pointer)};
    }

    std::vector<ShowSurface*> ReadySurfaces() override {
        m_views.clear();
        for (OutputSurface* surface : m_show.ReadySurfaces()) {
            m_views.emplace_back(*surface);
        }
        std::vector<ShowSurface*> ready;
        for (OutputView& view : m_views) {
            ready.push_back(&view);
        }
        return ready;
    }

private:
    WaylandShow& m_show;
    std::vector<OutputView> m_views;
};

}  // namespace

WaylandRunEnd RunSaverOnWayland(const char* path) {
    PictureLoad picture(path);
    // The compositor's globals and the EGL driver start while the picture loads; no surface
    // is made before the picture's verdict, so a refused one shows nothing but its boxes.
    WaylandShow::Failure failure{};
    const std::unique_ptr<WaylandShow> show = WaylandShow::Open(failure);
    if (!show && failure == WaylandShow::Failure::NoCompositor) {
        // A compositor that does not answer shows no box either: the picture's messages go
        // to standard error, and the show ends as on a lost connection.
        ReportMessagesOnStandardError();
        if (picture.Finish()) {
            picture.ReleaseTexture();
        }
        return WaylandRunEnd::Lost;
    }
    if (!picture.Finish()) {
        return WaylandRunEnd::Refused;
    }
    if (!show) {
        picture.ReleaseTexture();
        return WaylandRunEnd::NoDisplay;
    }
    InitScene(picture.TakeTexture());
    // As in the X11 show: what the start-up freed goes back to the system before the frames.
    malloc_trim(0);
    OutputViews views(*show);
    ShowLoop loop(views, nullptr);
    return loop.Run() == ShowLoopEnd::Input ? WaylandRunEnd::Input : WaylandRunEnd::Lost;
}
