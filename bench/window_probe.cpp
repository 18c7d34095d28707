// Times how soon a program shows a window, watched from outside as an X client of its own.
//
//   window_probe --map -- PROGRAM ARGS...
//     the time from the fork to the first MapNotify of a new top-level window (a child of the
//     root window), as the X server reports it: the settings dialog, or a minimal dialog.
//   window_probe --paint -- PROGRAM ARGS...
//     makes a 320 × 240 grey host window, hands its id to the program in place of each "{}"
//     argument, and reads the host window back every 250 µs until a light pixel (all channels
//     above 200, a painted text) shows in it: the time from the fork to that look.
//
// Then it ends the program's process group (SIGTERM, then SIGKILL after 2 s) and reports its
// peak resident memory (wait4). Output, one line: ms=... peak_rss_kb=...
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "program_group.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPollPause = std::chrono::microseconds(250);
constexpr auto kGiveUp = std::chrono::seconds(30);
constexpr int kHostWidth = 320;
constexpr int kHostHeight = 240;
constexpr unsigned kLight = 200;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "window_probe: %s\n", what);
    std::exit(1);
}

pid_t Start(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    setpgid(child, child);
    return child;
}

void GiveUpIfEnded(pid_t child, Clock::time_point forked) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
        Fail("the program ended before its window showed");
    }
    if (Clock::now() - forked > kGiveUp) {
        kill(-child, SIGKILL);
        Fail("the window did not show within 30 s");
    }
}

// Waits for the first new top-level window to be mapped.
void AwaitMap(Display* display, pid_t child, Clock::time_point forked) {
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display)) {
                return;
            }
        }
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, 1);
        GiveUpIfEnded(child, forked);
    }
}

bool LightPixelIn(Display* display, Window host) {
    XImage* image = XGetImage(display, host, 0, 0, kHostWidth, kHostHeight, AllPlanes, ZPixmap);
    if (!image) {
        return false;
    }
    bool light = false;
    for (int y = 0; y < kHostHeight && !light; ++y) {
        for (int x = 0; x < kHostWidth && !light; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            light = ((pixel >> 16) & 0xFF) > kLight && ((pixel >> 8) & 0xFF) > kLight &&
                    (pixel & 0xFF) > kLight;
        }
    }
    XDestroyImage(image);
    return light;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || std::strcmp(argv[2], "--") != 0 ||
        (std::strcmp(argv[1], "--map") != 0 && std::strcmp(argv[1], "--paint") != 0)) {
        Fail("usage: window_probe --map|--paint -- PROGRAM ARGS...");
    }
    const bool paint = std::strcmp(argv[1], "--paint") == 0;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        Fail("cannot open the display");
    }
    const Window root = DefaultRootWindow(display);
    Window host = None;
    if (paint) {
        host = XCreateSimpleWindow(display, root, 0, 0, kHostWidth, kHostHeight, 0, 0, 0x808080);
        XMapWindow(display, host);
        XSync(display, False);
        if (LightPixelIn(display, host)) {
            Fail("the host window is not grey before the start");
        }
    } else {
        XSelectInput(display, root, SubstructureNotifyMask);
        XSync(display, False);
    }
    std::vector<std::string> arguments(argv + 3, argv + argc);
    for (std::string& argument : arguments) {
        if (argument == "{}") {
            argument = std::to_string(host);
        }
    }

    const Clock::time_point forked = Clock::now();
    const pid_t child = Start(arguments);
    if (paint) {
        while (!LightPixelIn(display, host)) {
            GiveUpIfEnded(child, forked);
            std::this_thread::sleep_for(kPollPause);
        }
    } else {
        AwaitMap(display, child, forked);
    }
    const Clock::time_point shown = Clock::now();
    std::printf("ms=%.1f", std::chrono::duration<double, std::milli>(shown - forked).count());

    std::printf(" peak_rss_kb=%ld\n", EndGroupForPeakRss(child));
    if (host != None) {
        XDestroyWindow(display, host);
    }
    XCloseDisplay(display);
    return 0;
}
