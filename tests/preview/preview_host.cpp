// A stand-in for a screen-saver host's preview area, for the end-to-end tests.
//
//   preview_host WIDTH HEIGHT
//
// Opens a grey top-level window of that size at the screen's origin and prints its id in
// decimal once it is mapped. Then it reads commands from standard input, one a line:
//   resize W H   resizes the window and its children, as a host resizes its preview area;
//                prints "resized" once the server has done it
//   destroy      destroys the window; prints "destroyed" once the server has done it
// End of input ends the program (its window goes with its connection).

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// Grey, so that the preview's black is told apart from the host's own background.
constexpr unsigned long kHostBackground = 0x808080;

int Fail(const char* message) {
    std::cerr << "preview_host: " << message << '\n';
    return 2;
}

// Blocks until the server has sent an event of that type for the window.
void WaitForEvent(Display* display, Window window, int type) {
    XEvent event;
    do {
        XWindowEvent(display, window, StructureNotifyMask | ExposureMask, &event);
    } while (event.type != type);
}
void ResizeChildren(Display* display, Window window, unsigned width, unsigned height) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            XResizeWindow(display, children[i], width, height);
        }
        XFree(children);
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return Fail("usage: preview_host WIDTH HEIGHT");
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    if (width <= 0 || height <= 0) {
        return Fail("the size must be positive");
    }
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        return Fail("cannot open the display");
    }
    Display* dpy = display.get();

    XSetWindowAttributes attributes{};
    attributes.background_pixel = kHostBackground;
    attributes.event_mask = StructureNotifyMask | ExposureMask;
    const Window window = XCreateWindow(
        dpy, DefaultRootWindow(dpy), 0, 0, static_cast<unsigned>(width),
        static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
        CWBackPixel | CWEventMask, &attributes);
    XStoreName(dpy, window, "Velmora preview host");
    XMapWindow(dpy, window);
    WaitForEvent(dpy, window, MapNotify);
    std::cout << window << std::endl;

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "resize") {
            unsigned newWidth = 0, newHeight = 0;
            if (!(words >> newWidth >> newHeight) || newWidth == 0 || newHeight == 0) {
                return Fail("resize needs a positive width and height");
            }
            XResizeWindow(dpy, window, newWidth, newHeight);
            ResizeChildren(dpy, window, newWidth, newHeight);
            XSync(dpy, False);
            WaitForEvent(dpy, window, ConfigureNotify);
            std::cout << "resized" << std::endl;
        } else if (command == "destroy") {
            XDestroyWindow(dpy, window);
            XSync(dpy, False);
            WaitForEvent(dpy, window, DestroyNotify);
            std::cout << "destroyed" << std::endl;
        } else if (!command.empty()) {
            return Fail("unknown command");
        }
    }
    return 0;
}
