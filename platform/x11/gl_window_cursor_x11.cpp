#include "platform/x11/gl_window.h"

#include <GL/glx.h>
#include <X11/Xlibint.h>

namespace {

// Xlib's requests for a one-bit pixmap and a cursor, without their hooks into Xcursor. Xlib's
// request macros name the display `dpy`.
Pixmap CreateUnthemedBitmap(Display* dpy, Drawable screenOf) {
    LockDisplay(dpy);
    xCreatePixmapReq* request;
    GetReq(CreatePixmap, request);
    const Pixmap pixmap = XAllocID(dpy);
    request->pid = static_cast<CARD32>(pixmap);
    request->drawable = static_cast<CARD32>(screenOf);
    request->width = request->height = 1;
    request->depth = 1;
    UnlockDisplay(dpy);
    SyncHandle();
    return pixmap;
}

Cursor CreateUnthemedCursor(Display* dpy, Pixmap source, Pixmap mask) {
    LockDisplay(dpy);
    xCreateCursorReq* request;
    GetReq(CreateCursor, request);
    const Cursor cursor = XAllocID(dpy);
    request->cid = static_cast<CARD32>(cursor);
    request->source = static_cast<CARD32>(source);
    request->mask = static_cast<CARD32>(mask);
    request->foreRed = request->foreGreen = request->foreBlue = 0;
    request->backRed = request->backGreen = request->backBlue = 0;
    request->x = request->y = 0;
    UnlockDisplay(dpy);
    SyncHandle();
    return cursor;
}

}  // namespace

void HideCursorOverCurrentGlWindow() {
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (!display || !window) {
        return;
    }
    // A new pixmap's pixel is undefined: cleared, it masks the cursor's one pixel out.
    const Pixmap empty = CreateUnthemedBitmap(display, window);
    XGCValues zero{};
    const GC gc = XCreateGC(display, empty, GCForeground, &zero);
    XFillRectangle(display, empty, gc, 0, 0, 1, 1);
    XFreeGC(display, gc);
    const Cursor blank = CreateUnthemedCursor(display, empty, empty);
    XDefineCursor(display, window, blank);
    // The window keeps what it needs of both.
    XFreeCursor(display, blank);
    XFreePixmap(display, empty);
}
