// A window that a screen-saver host hands over (or the root window), drawn into with GLX on the
// window's own visual. The window stays the host's: its input goes to the host, and only its
// size changes and its end are watched.
#pragma once

#include <memory>

#include "platform/windows_types.h"

class GlxHostWindow {
public:
    // Why Open gave no window.
    enum class Failure {
        NoWindow,      // no display, no such window, or it went while being opened
        NoGlOnVisual,  // the window is there, but GL cannot render on its visual
    };
    // window null: the root window of the default screen. Null when it cannot be drawn into
    // (failure says why); with a context current on the window else.
    static std::unique_ptr<GlxHostWindow> Open(HWND window, Failure& failure);

    GlxHostWindow(const GlxHostWindow&) = delete;
    GlxHostWindow& operator=(const GlxHostWindow&) = delete;
    ~GlxHostWindow();

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    struct Events {
        bool resized = false;  // Width and Height changed
        bool gone = false;     // the window was destroyed: draw no more
    };
    // Takes the events that have arrived. Never waits.
    Events TakeEvents();

    // Shows the frame just drawn.
    void SwapBuffers();

    struct Connection;

private:
    explicit GlxHostWindow(std::unique_ptr<Connection> connection, int width, int height);

    std::unique_ptr<Connection> m_connection;
    int m_width;
    int m_height;
};
