// The full-screen show's hold on the keyboard and the pointer. On a connection of its own (the
// probe connection) it grabs both for the show's window once that is mapped, so that no other
// program sees a key or a button while the show runs, and it reads every key press itself:
// GLUT drops the keys it has no name for (Caps_Lock, Menu, Print, the media and language keys).
// The grabs last until the process ends. It also tells when RandR's monitors change and when
// the window moves, as the server reports them, so that the scenes are laid out on what is.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ShowInput {
public:
    // For the window of the current GL context. Null when there is no display.
    static std::unique_ptr<ShowInput> ForCurrentGlWindow();

    ShowInput(const ShowInput&) = delete;
    ShowInput& operator=(const ShowInput&) = delete;
    ~ShowInput();

    struct Events {
        bool ended = false;            // a key, a button, or a motion that motionEnds accepted
        bool monitorsChanged = false;  // the screen's monitors or their modes changed
        bool windowMoved = false;      // the window changed place or size: see Width, Height
        bool grabsRefused = false;     // once: another program kept the keyboard or the pointer
    };
    // Takes the events that have arrived, and tries for the grabs not yet had. motionEnds gets
    // each pointer position reported, in screen pixels. Never waits.
    Events TakeEvents(const std::function<bool(int x, int y)>& motionEnds);

    // The window's size as the server last reported it.
    int Width() const;
    int Height() const;

    // Waits until an event has arrived or the time until has come.
    void WaitForEvents(std::chrono::steady_clock::time_point until) const;

    struct State;

private:
    explicit ShowInput(std::unique_ptr<State> state);
    void TryGrabs();

    std::unique_ptr<State> m_state;
};
