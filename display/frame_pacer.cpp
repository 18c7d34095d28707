#include "display/frame_pacer.h"

#include <cerrno>
#include <ctime>

namespace {

using TimePoint = std::chrono::steady_clock::time_point;

TimePoint MonotonicNow() {
    return std::chrono::steady_clock::now();
}

// steady_clock is CLOCK_MONOTONIC here, so its time points are absolute times of that clock.
void SleepUntil(TimePoint when) {
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(
        when.time_since_epoch());
    timespec at{};
    at.tv_sec = static_cast<time_t>(since.count() / 1'000'000'000);
    at.tv_nsec = static_cast<long>(since.count() % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

std::chrono::nanoseconds PeriodOf(double refreshRate) {
    const double rate = refreshRate > 0.0 ? refreshRate : kUnknownRefreshRate;
    return std::chrono::nanoseconds(static_cast<long long>(1e9 / rate));
}

}  // namespace

FramePacer::FramePacer(double refreshRate, Clock clock, WaitUntil wait)
    : m_clock(clock ? std::move(clock) : Clock(MonotonicNow)),
      m_wait(wait ? std::move(wait) : WaitUntil(SleepUntil)),
      m_period(PeriodOf(refreshRate)) {}

void FramePacer::SetRefreshRate(double refreshRate) {
    m_period = PeriodOf(refreshRate);
}

bool FramePacer::WaitForFrameTime() {
    TimePoint now = m_clock();
    // A frame that took most of a period by itself was held back by its swap (or by its own
    // drawing): waiting on top of that would only lose refreshes.
    if (!m_holding && (!m_started || now - m_lastFrame >= m_period * 3 / 4)) {
        m_started = true;
        m_lastFrame = now;
        return true;
    }
    // Held back until due, also across the calls after a wait that ended early.
    m_holding = true;
    const TimePoint due = m_lastFrame + m_period;
    if (now < due) {
        m_wait(due);
        now = m_clock();
        if (now < due) {
            return false;
        }
    }
    m_holding = false;
    // Counted from when it was due, so that the pace holds however late the waits wake.
    m_lastFrame = due;
    return true;
}
