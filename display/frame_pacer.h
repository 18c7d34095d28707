// The show's pace: one frame per refresh of the monitor, never more. Where each buffer swap
// waits for the display's refresh the frames are paced already and the pacer holds none back
// (unless the monitor runs faster than its rate tells); where swaps return at once (no swap
// control, or a server that ignores it) it holds each frame back until its time, so that the
// show draws no more frames than the monitor can show.
#pragma once

#include <chrono>
#include <functional>

// The rate to pace to when the monitor does not tell its own.
inline constexpr double kUnknownRefreshRate = 60.0;

// The refresh rates that monitors run at. A rate outside them is a mode whose timings cannot
// be true (a typing error in a hand-made mode, a server's placeholder), and counts as unknown.
inline constexpr double kLowestRefreshRate = 20.0;
inline constexpr double kHighestRefreshRate = 500.0;

class FramePacer {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Waits until the given time or until something else needs the caller, whichever is first.
    using WaitUntil = std::function<void(std::chrono::steady_clock::time_point)>;

    // refreshRate in frames per second; one outside kLowestRefreshRate to kHighestRefreshRate
    // (0 for unknown) counts as kUnknownRefreshRate. Without clock and wait: the monotonic
    // clock and a plain sleep.
    explicit FramePacer(double refreshRate, Clock clock = {}, WaitUntil wait = {});

    // Call before each frame. True when the frame's time has come: draw it now. False when the
    // wait ended early: see to what ended it, then call again for the same frame.
    bool WaitForFrameTime();

    // A monitor with another rate from the next frame on.
    void SetRefreshRate(double refreshRate);

    std::chrono::nanoseconds Period() const { return m_period; }

private:
    Clock m_clock;
    WaitUntil m_wait;
    std::chrono::nanoseconds m_period;
    // The time the last frame was counted at: when it went, or its slot if it went early.
    std::chrono::steady_clock::time_point m_lastSlot{};
    bool m_started = false;
    // A frame is being held back until m_lastSlot + m_period.
    bool m_holding = false;
};
