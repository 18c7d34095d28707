#include "display/full_screen_surfaces.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include <GL/freeglut.h>

#include "display/frame_pacer.h"
#include "display/full_screen.h"
#include "platform/input_rules.h"
#include "platform/posix/translation.h"
#include "platform/x11/monitors.h"
#include "platform/x11/show_input.h"

namespace {

// The status app/ gives a show that lost its display (ExitCouldNotRun).
constexpr int kLostExitStatus = 2;

constexpr const char* kInputNotHeld =
    N_("キーボードとマウスを占有できません。入力がほかのプログラムに届くことがあります");
// What a show says when no display answers it.
constexpr const char* kDisplayLost = N_("ディスプレイを開けません");

// From inside Xlib, with a connection gone. Xlib ends the process itself should its handler
// return, so the show cannot go back to its loop: it ends here, as app/ ends a lost show, and
// without the exit handlers (freeglut's clean-up, the GL driver's), which would only talk to a
// server that is not there, and find the other connection lost too.
[[noreturn]] void EndAsDisconnected() {
    std::fprintf(stderr, "velmora: %s\n", Translate(kDisplayLost));
    std::_Exit(kLostExitStatus);
}

// The GLUT window as the loop sees it: current all along, a viewport on each monitor it covers.
class FullScreenSurface final : public ShowSurface {
public:
    FullScreenSurface() { Reshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)); }

    void Reshape(int width, int height) { m_viewports = ViewportsOverMonitors(width, height); }

    bool MakeCurrent() override { return true; }
    std::vector<Viewport> Viewports() const override { return m_viewports; }
    void Swap() override { glutSwapBuffers(); }

private:
    std::vector<Viewport> m_viewports;
};

// The window and its input, seen through freeglut's connection and the show's own (ShowInput).
// GLUT's input callbacks stay for a show whose grabs another program kept.
class FullScreenSurfaces final : public ShowSurfaces {
public:
    FullScreenSurfaces()
        : m_input(ShowInput::ForCurrentGlWindow(EndAsDisconnected)),
          m_pacer(MonitorRefreshRate(), {}, PacerWait()) {
        glutSetWindowData(this);
        glutDisplayFunc([] { Recorder([](FullScreenSurfaces& s) { s.m_exposed = true; }); });
        glutReshapeFunc(Reshaped);
        // In a window that has moved without changing size, the monitors lie elsewhere.
        glutPositionFunc([](int /*x*/, int /*y*/) {
            Reshaped(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
        });
        glutKeyboardFunc([](unsigned char /*key*/, int /*x*/, int /*y*/) {
            Did(InputAction::KeyDown);
        });
        glutSpecialFunc([](int /*key*/, int /*x*/, int /*y*/) { Did(InputAction::KeyDown); });
        glutMouseFunc([](int /*button*/, int state, int /*x*/, int /*y*/) {
            Did(state == GLUT_DOWN ? InputAction::ButtonDown : InputAction::ButtonUp);
        });
        // Window coordinates, compared with the screen position as they are: the window covers
        // the screen from its origin.
        glutPassiveMotionFunc([](int x, int y) {
            Recorder([x, y](FullScreenSurfaces& s) { s.m_events.pointer.push_back({x, y}); });
        });
    }
    FullScreenSurfaces(const FullScreenSurfaces&) = delete;
    FullScreenSurfaces& operator=(const FullScreenSurfaces&) = delete;
    // freeglut keeps the window until the process ends; its callbacks record nothing from here.
    ~FullScreenSurfaces() override { glutSetWindowData(nullptr); }

    Events WaitForFrames(int /*otherFd*/) override {
        m_ready = false;
        glutMainLoopEvent();
        TakeInput();
        Events events = std::exchange(m_events, {});
        // Input that came ends the show, or not, before another frame waits for its time.
        if (events.pressed || events.gone || !events.pointer.empty()) {
            return events;
        }
        // An exposure is drawn at once, outside the pace.
        m_ready = std::exchange(m_exposed, false) || m_pacer.WaitForFrameTime();
        return events;
    }

    std::vector<ShowSurface*> ReadySurfaces() override {
        return m_ready ? std::vector<ShowSurface*>{&m_surface} : std::vector<ShowSurface*>{};
    }

private:
    // Input that comes while a frame waits for its time ends the wait at once.
    FramePacer::WaitUntil PacerWait() {
        if (!m_input) {
            return {};
        }
        return [this](std::chrono::steady_clock::time_point until) {
            m_input->WaitForEvents(until);
        };
    }

    template <typename Record>
    static void Recorder(Record record) {
        if (auto* surfaces = static_cast<FullScreenSurfaces*>(glutGetWindowData())) {
            record(*surfaces);
        }
    }
    static void Did(InputAction action) {
        Recorder([action](FullScreenSurfaces& s) {
            s.m_events.pressed = s.m_events.pressed || InputEndsShow(action);
        });
    }
    static void Reshaped(int width, int height) {
        Recorder([width, height](FullScreenSurfaces& s) { s.m_surface.Reshape(width, height); });
    }

    // What the show's own connection has seen: input, a lost window, new monitors, refused
    // grabs.
    void TakeInput() {
        if (!m_input) {
            return;
        }
        ShowInput::Events events = m_input->TakeEvents();
        m_events.pressed = m_events.pressed || events.pressed;
        m_events.pointer.insert(m_events.pointer.end(), events.pointer.begin(),
                                events.pointer.end());
        m_events.gone = m_events.gone || events.gone;
        if (events.pressed || events.gone) {
            return;
        }
        if (events.grabsRefused) {
            std::fprintf(stderr, "velmora: %s\n", Translate(kInputNotHeld));
        }
        if (events.mappedAgain) {
            CoverMonitorsOnceMappedAgain();
        }
        if (events.monitorsChanged) {
            CoverMonitorsAgain();
            m_pacer.SetRefreshRate(MonitorRefreshRate());
        }
        // At the size the server last reported: GLUT's own reshape may skip a size that came
        // and went between two of its looks, and the window manager may answer a new monitor
        // late.
        if (events.monitorsChanged || events.windowMoved) {
            m_surface.Reshape(m_input->Width(), m_input->Height());
        }
    }

    std::unique_ptr<ShowInput> m_input;
    FramePacer m_pacer;
    FullScreenSurface m_surface;
    Events m_events;
    bool m_exposed = false;
    bool m_ready = false;
};

}  // namespace

ShowLoopEnd RunFullScreenShow(POINT startPointerPos) {
    FullScreenSurfaces surfaces;
    return ShowLoop(surfaces, nullptr, startPointerPos).Run();
}
