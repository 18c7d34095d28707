#include "display/frame_pacer.h"

#include <algorithm>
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
    const bool monitorRate =
        refreshRate >= kLowestRefreshRate && refreshRate <= kHighestRefreshRate;
    const double rate = monitorRate ? refreshRate : kUnknownRefreshRate;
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
    if (!m_started) {
        m_started = true;
        m_lastSlot = now;
        return true;
    }
    const TimePoint slot = m_lastSlot + m_period;
    // A frame up to a quarter of a period before its slot goes at once: swaps that wait for
    // the refresh return a little early or late, and holding such a frame back could miss the
    // next refresh. It is counted at its slot, so early frames never add up to more than one
    // per period; one that comes late is counted from when it came.
    if (!m_holding && now >= slot - m_period / 4) {
        m_lastSlot = std::max(now, slot);
        return true;
    }
    // Held back until its slot, also across the calls after a wait that ended early.
    m_holding = true;
    if (now < slot) {
        m_wait(slot);
        now = m_clock();
        if (now < slot) {
            return false;
        }
    }
    m_holding = false;
    // Counted at its slot, so that the pace holds however late the waits wake.
    m_lastSlot = slot;
    return true;
}
