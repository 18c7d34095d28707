// The show's pace: one frame per refresh of the monitor. Where each buffer swap waits for the
// display's refresh the frames are paced already and the pacer never waits; where swaps return
// at once (no swap control, or a server that ignores it) it holds each frame back until its
// time, so that the show draws no more frames than the monitor can show.
#pragma once

#include <chrono>
#include <functional>

// The rate to pace to when the monitor does not tell its own.
inline constexpr double kUnknownRefreshRate = 60.0;

class FramePacer {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Waits until the given time or until something else needs the caller, whichever is first.
    using WaitUntil = std::function<void(std::chrono::steady_clock::time_point)>;

    // refreshRate in frames per second; one that is not above 0 (unknown) counts as
    // kUnknownRefreshRate. Without clock and wait: the monotonic clock and a plain sleep.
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
    // When the last frame was let through; none before the first.
    std::chrono::steady_clock::time_point m_lastFrame{};
    bool m_started = false;
    // A frame is being held back until m_lastFrame + m_period.
    bool m_holding = false;
};
