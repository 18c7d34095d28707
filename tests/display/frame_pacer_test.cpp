#include <chrono>

#include <gtest/gtest.h>

#include "display/frame_pacer.h"

namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::steady_clock::time_point;
using std::chrono::nanoseconds;

// A clock that moves only when told: by the frames' own work and by the pacer's waits.
struct FakeTime {
    TimePoint now{1h};
    nanoseconds wakeLate{0};  // how far past the asked time each wait ends
    int waits = 0;

    FramePacer Pacer(double rate) {
        return FramePacer(
            rate, [this] { return now; },
            [this](TimePoint until) {
                ++waits;
                now = std::max(now, until + wakeLate);
            });
    }
};

struct PaceCase {
    const char* what;
    double rate;
    nanoseconds frameWork;  // the drawing and the swap of one frame
    nanoseconds wakeLate;
    nanoseconds expectedPeriod;
    bool expectWaits;
};

TEST(FramePacer, HoldsFramesToTheRefreshOnlyWhenTheyComeFaster) {
    constexpr nanoseconds k60Hz{16'666'666};
    const PaceCase cases[] = {
        {"swaps that return at once", 60.0, 1ms, 0ns, k60Hz, true},
        {"a faster monitor", 144.0, 1ms, 0ns, nanoseconds{6'944'444}, true},
        {"an unknown rate", 0.0, 1ms, 0ns, k60Hz, true},
        {"a rate below zero", -5.0, 1ms, 0ns, k60Hz, true},
        // Counted from when each frame was due, late wakes do not slow the pace.
        {"waits that wake late", 60.0, 1ms, 3ms, k60Hz, true},
        {"swaps that wait for the refresh", 60.0, k60Hz, 0ns, k60Hz, false},
        // A refresh a little faster than the one told: the swaps pace, nothing is added.
        {"swaps a little faster than told", 60.0, 16ms, 0ns, 16ms, false},
        {"frames slower than the refresh", 60.0, 30ms, 0ns, 30ms, false},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeTime time;
        time.wakeLate = c.wakeLate;
        FramePacer pacer = time.Pacer(c.rate);
        constexpr int kFrames = 600;
        TimePoint first{};
        TimePoint last{};
        for (int frame = 0; frame < kFrames; ++frame) {
            while (!pacer.WaitForFrameTime()) {
            }
            (frame == 0 ? first : last) = time.now;
            time.now += c.frameWork;
        }
        const nanoseconds period = (last - first) / (kFrames - 1);
        EXPECT_NEAR(static_cast<double>(period.count()),
                    static_cast<double>(c.expectedPeriod.count()), 1e4);
        EXPECT_EQ(time.waits > 0, c.expectWaits);
    }
}

TEST(FramePacer, AWaitThatEndsEarlyNeverLetsTheFrameThroughBeforeItsTime) {
    FakeTime time;
    // Each wait ends a third of the way: something else needed the caller.
    FramePacer pacer(
        60.0, [&] { return time.now; },
        [&](TimePoint until) {
            ++time.waits;
            time.now += (until - time.now) / 3 + 1ns;
        });
    ASSERT_TRUE(pacer.WaitForFrameTime());
    const TimePoint drawn = time.now;
    time.now += 1ms;
    int earlyEnds = 0;
    while (!pacer.WaitForFrameTime()) {
        ++earlyEnds;
        // Past three quarters of a period a fresh call would let a frame through at once.
        EXPECT_LT(time.now - drawn, pacer.Period());
    }
    EXPECT_GT(earlyEnds, 1);
    EXPECT_GE(time.now - drawn, pacer.Period());
}

TEST(FramePacer, ANewRateTakesEffectFromTheNextFrame) {
    FakeTime time;
    FramePacer pacer = time.Pacer(60.0);
    ASSERT_TRUE(pacer.WaitForFrameTime());
    pacer.SetRefreshRate(120.0);
    const TimePoint drawn = time.now;
    time.now += 1ms;
    while (!pacer.WaitForFrameTime()) {
    }
    EXPECT_EQ(time.now - drawn, nanoseconds{8'333'333});
}

}  // namespace
