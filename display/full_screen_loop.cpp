#include "display/full_screen_loop.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <GL/freeglut.h>

#include "display/frame_pacer.h"
#include "display/full_screen.h"
#include "display/saver_rules.h"
#include "display/saver_run.h"
#include "display/scene.h"
#include "platform/posix/translation.h"
#include "platform/x11/refresh_rate.h"
#include "platform/x11/show_input.h"

namespace {

constexpr int kInputExitStatus = 1;
// The show lost its display or its window: the status of a show that could not run, as on a
// Wayland compositor that goes.
constexpr int kLostExitStatus = 2;

constexpr const char* kInputNotHeld =
    N_("キーボードとマウスを占有できません。入力がほかのプログラムに届くことがあります");
// What a show says when no display answers it.
constexpr const char* kDisplayLost = N_("ディスプレイを開けません");

std::unique_ptr<ShowInput> g_input;
std::unique_ptr<FramePacer> g_pacer;

bool MotionEnds(int x, int y) {
    return MotionEndsShow(StartPointerPos, x, y);
}

void SayLost() {
    std::fprintf(stderr, "velmora: %s\n", Translate(kDisplayLost));
}

[[noreturn]] void EndAsLost() {
    SayLost();
    std::exit(kLostExitStatus);
}

// From inside Xlib, with a connection gone: the exit handlers (freeglut's clean-up, the GL
// driver's) would only talk to a server that is not there, and find the other one lost too.
[[noreturn]] void EndAsDisconnected() {
    SayLost();
    std::_Exit(kLostExitStatus);
}

// What the show's own connection has seen: the show's end, a lost window, new monitors,
// refused grabs.
void TakeInput() {
    if (!g_input) {
        return;
    }
    const ShowInput::Events events = g_input->TakeEvents(MotionEnds);
    if (events.ended) {
        std::exit(kInputExitStatus);
    }
    if (events.gone) {
        EndAsLost();
    }
    if (events.grabsRefused) {
        std::fprintf(stderr, "velmora: %s\n", Translate(kInputNotHeld));
    }
    if (events.mappedAgain) {
        CoverMonitorsOnceMappedAgain();
    }
    if (events.monitorsChanged) {
        CoverMonitorsAgain();
        g_pacer->SetRefreshRate(MonitorRefreshRate());
    }
    // At the size the server last reported: GLUT's own reshape may skip a size that came and
    // went between two of its looks, and the window manager may answer a new monitor late.
    if (events.monitorsChanged || events.windowMoved) {
        ReshapeOverMonitors(g_input->Width(), g_input->Height());
    }
}

// The idle callback: a frame when its time has come.
void PacedFrame() {
    TakeInput();
    if (g_pacer->WaitForFrameTime()) {
        DisplayFrame();
    }
}

// GLUT's own input callbacks, for a show whose grabs another program kept: every report ends
// the show.
void ExitOnInput(unsigned char /*key*/, int /*x*/, int /*y*/) {
    std::exit(kInputExitStatus);
}

void ExitOnInput(int /*specialKey*/, int /*x*/, int /*y*/) {
    std::exit(kInputExitStatus);
}

void ExitOnInput(int /*button*/, int /*state*/, int /*x*/, int /*y*/) {
    std::exit(kInputExitStatus);
}

// Window coordinates, compared with the screen position as they are: the window covers the
// screen from its origin.
void ExitOnMotion(int x, int y) {
    if (MotionEndsShow(StartPointerPos, x, y)) {
        std::exit(kInputExitStatus);
    }
}

}  // namespace

void RunFullScreenLoop() {
    g_input = ShowInput::ForCurrentGlWindow(EndAsDisconnected);
    FramePacer::WaitUntil wait;
    if (g_input) {
        // Input that comes while a frame waits for its time ends the show at once.
        wait = [](std::chrono::steady_clock::time_point until) { g_input->WaitForEvents(until); };
    }
    g_pacer = std::make_unique<FramePacer>(MonitorRefreshRate(), FramePacer::Clock{}, wait);

    glutIdleFunc(PacedFrame);
    glutDisplayFunc(DisplayFrame);
    glutReshapeFunc(ReshapeOverMonitors);
    glutPositionFunc(ReshapeOnMove);
    glutKeyboardFunc(ExitOnInput);
    glutSpecialFunc(ExitOnInput);
    glutMouseFunc(ExitOnInput);
    glutPassiveMotionFunc(ExitOnMotion);
    glutMainLoop();
    std::exit(0);
}
