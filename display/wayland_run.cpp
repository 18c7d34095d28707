#include "display/wayland_run.h"

#include <memory>

#include <malloc.h>

#include "display/scene.h"
#include "display/show_loop.h"
#include "display/picture_load.h"
#include "display/texture_builder.h"
#include "platform/message_box.h"
#include "platform/wayland/wayland_show.h"

ShowRunEnd RunSaverOnWayland(const char* path) {
    PictureLoad picture(path);
    // The compositor's globals and the EGL driver start while the picture loads; no surface
    // is made before the picture's verdict, so a refused one shows nothing but its boxes.
    WaylandShowFailure failure{};
    const std::unique_ptr<ShowSurfaces> show = OpenWaylandShow(failure);
    if (!show && failure == WaylandShowFailure::NoCompositor) {
        // A compositor that does not answer shows no box either: the picture's messages go
        // to standard error, and the show ends as on a lost connection.
        ReportMessagesOnStandardError();
        if (picture.Finish()) {
            picture.ReleaseTexture();
        }
        return ShowRunEnd::Lost;
    }
    if (!picture.Finish()) {
        return ShowRunEnd::Refused;
    }
    if (!show) {
        picture.ReleaseTexture();
        return ShowRunEnd::NoDisplay;
    }
    InitScene(picture.TakeTexture());
    // As in the X11 show: what the start-up freed goes back to the system before the frames.
    malloc_trim(0);
    return ShowLoop(*show, nullptr).Run() == ShowLoopEnd::Input ? ShowRunEnd::Input
                                                                : ShowRunEnd::Lost;
}
