// A window that a screen-saver host hands over (or the root window), drawn into through EGL on
// the window's own visual. The window stays the host's: its input goes to the host, and only its
// size, whether it can be seen, its end and (in the root window) the monitors are watched.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "platform/windows_types.h"

class EglHostWindow {
public:
    // Why Open gave no window.
    enum class Failure {
        NoWindow,      // no display, no such window, or it went while being opened
        NoGlOnVisual,  // the window is there, but GL cannot render on its visual
    };
    // window null: the root window of the default screen. Null when it cannot be drawn into
    // (failure says why); with a context current on the window else.
    static std::unique_ptr<EglHostWindow> Open(HWND window, Failure& failure);

    EglHostWindow(const EglHostWindow&) = delete;
    EglHostWindow& operator=(const EglHostWindow&) = delete;
    ~EglHostWindow();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // True for the screen's root window, which spans every monitor.
    bool IsRoot() const;
    // The monitors in the window's coordinates, as MonitorRectsInWindow gives them.
    std::vector<RECT> MonitorRectsInWindow() const;
    // The monitors' refresh rate on the window's display, as MonitorRefreshRate gives it.
    double MonitorRefreshRate() const;

    struct Events {
        bool resized = false;          // Width and Height changed
        bool monitorsChanged = false;  // the root window's monitors or their modes changed
        bool gone = false;             // the window was destroyed: draw no more
    };
    // Takes the events that have arrived. Never waits.
    Events TakeEvents();

    // False while the window is unmapped or wholly covered: a frame there would show nowhere.
    // The root window is always seen.
    bool Visible() const { return m_visible; }

    // Waits until an event has arrived, alsoWatched (a descriptor, or -1) is readable, or the
    // time until (without one: no end) has come.
    void WaitForEvents(int alsoWatched,
                       std::optional<std::chrono::steady_clock::time_point> until) const;

    // Shows the frame just drawn.
    void SwapBuffers();

    struct Connection;

private:
    explicit EglHostWindow(std::unique_ptr<Connection> connection, int width, int height,
                           bool visible);

    std::unique_ptr<Connection> m_connection;
    int m_width;
    int m_height;
    bool m_visible;
};
