// The full-screen show's hold on the keyboard, the pointer and its window. On a connection of
// its own (the probe connection) it grabs both for the show's window once that is mapped, so
// that no other program sees a key or a button while the show runs, and it reads every key
// press and every button itself: GLUT drops the keys it has no name for (Caps_Lock, Menu,
// Print, the media and language keys). A grab that another program keeps is tried for again
// until it is had; a window that another client unmaps is mapped and raised again, and grabbed
// again. It also tells when RandR's monitors change and when the window moves, as the server
// reports them, so that the scenes are laid out on what is, and when the show has lost its
// window or its display.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "platform/windows_types.h"

class ShowInput {
public:
    // For the window of the current GL context. Null when there is no display. From then on,
    // a connection of the process to the display that is lost (the server ended, or another
    // client killed the show's) calls connectionLost, which must end the process without
    // running the exit handlers: they would talk to the lost connections again. A request on
    // the window that fails, on this connection or GLUT's, makes the next events report the
    // window gone.
    static std::unique_ptr<ShowInput> ForCurrentGlWindow(void (*connectionLost)());

    ShowInput(const ShowInput&) = delete;
    ShowInput& operator=(const ShowInput&) = delete;
    ~ShowInput();

    struct Events {
        bool pressed = false;          // a key or a button that ends the show (InputEndsShow)
        std::vector<POINT> pointer;    // where the pointer moved to, in screen pixels
        bool monitorsChanged = false;  // the screen's monitors or their modes changed
        bool windowMoved = false;      // the window changed place or size: see Width, Height
        bool grabsRefused = false;     // once: another program kept the keyboard or the pointer
        bool mappedAgain = false;      // taken back after another client unmapped it
        // The window was destroyed, or a request on it failed, or it could not be had back:
        // there is nothing left to show on.
        bool gone = false;
    };
    // Takes the events that have arrived, takes the window back if it was unmapped, and tries
    // for the grabs not yet had. Never waits.
    Events TakeEvents();

    // The window's size as the server last reported it.
    int Width() const;
    int Height() const;

    // Waits until an event has arrived or the time until has come.
    void WaitForEvents(std::chrono::steady_clock::time_point until) const;

    struct State;

private:
    explicit ShowInput(std::unique_ptr<State> state);

    std::unique_ptr<State> m_state;
};
