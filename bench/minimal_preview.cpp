// The least an Xlib + Xft program does to paint a preview: a black child window over the whole
// host window whose id it is given, and on each expose the product's name in white, drawn with
// the default font.
#include <cstdlib>

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return 1;
    }
    const Window host = std::strtoul(argv[1], nullptr, 10);
    XWindowAttributes size;
    XGetWindowAttributes(display, host, &size);
    const Window window = XCreateSimpleWindow(display, host, 0, 0, size.width, size.height, 0, 0,
                                              BlackPixel(display, DefaultScreen(display)));
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    const Colormap colormap = DefaultColormap(display, screen);
    XftFont* font = XftFontOpenName(display, screen, "sans-serif:pixelsize=16:lang=ja");
    XftDraw* draw = XftDrawCreate(display, window, visual, colormap);
    XftColor white;
    XftColorAllocName(display, visual, colormap, "white", &white);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.count == 0) {
            XftDrawStringUtf8(draw, &white, font, 8, 8 + font->ascent,
                              reinterpret_cast<const FcChar8*>("Velmora"), 7);
            XFlush(display);
        }
    }
}
