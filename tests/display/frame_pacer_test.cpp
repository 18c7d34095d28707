#include <algorithm>
#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "display/frame_pacer.h"

namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::steady_clock::time_point;
using std::chrono::nanoseconds;

constexpr nanoseconds k60Hz{16'666'666};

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

// The mean time between the frames that the pacer lets through, each frame taking frameWork
// after it goes (its drawing and a swap that returns at once).
nanoseconds MeanPeriod(FakeTime& time, FramePacer& pacer, nanoseconds frameWork) {
    constexpr int kFrames = 600;
    TimePoint first{};
    TimePoint last{};
    for (int frame = 0; frame < kFrames; ++frame) {
        while (!pacer.WaitForFrameTime()) {
        }
        (frame == 0 ? first : last) = time.now;
        time.now += frameWork;
    }
    return (last - first) / (kFrames - 1);
}

struct PaceCase {
    const char* what;
    double rate;
    nanoseconds frameWork;
    nanoseconds wakeLate;
    nanoseconds expectedPeriod;
    bool expectWaits;
};

TEST(FramePacer, HoldsFramesToTheRefreshOnlyWhenTheyComeFaster) {
    const PaceCase cases[] = {
        {"swaps that return at once", 60.0, 1ms, 0ns, k60Hz, true},
        {"a faster monitor", 144.0, 1ms, 0ns, nanoseconds{6'944'444}, true},
        // Counted from when each frame was due, late wakes do not slow the pace.
        {"waits that wake late", 60.0, 1ms, 3ms, k60Hz, true},
        // Frames that take most of a period by themselves are still held to the refresh.
        {"frames of three quarters of a period", 60.0, 12'500us, 0ns, k60Hz, true},
        {"frames a little shorter than a period", 60.0, 16ms, 0ns, k60Hz, true},
        {"frames of a period", 60.0, k60Hz, 0ns, k60Hz, false},
        {"frames slower than the refresh", 60.0, 30ms, 0ns, 30ms, false},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeTime time;
        time.wakeLate = c.wakeLate;
        FramePacer pacer = time.Pacer(c.rate);
        EXPECT_NEAR(static_cast<double>(MeanPeriod(time, pacer, c.frameWork).count()),
                    static_cast<double>(c.expectedPeriod.count()), 1e4);
        EXPECT_EQ(time.waits > 0, c.expectWaits);
    }
}

TEST(FramePacer, NeverMoreFramesThanTheRefreshWhateverEachFrameTakes) {
    for (nanoseconds work = 0ns; work <= 2 * k60Hz; work += 250us) {
        SCOPED_TRACE(work.count());
        FakeTime time;
        FramePacer pacer = time.Pacer(60.0);
        EXPECT_NEAR(static_cast<double>(MeanPeriod(time, pacer, work).count()),
                    static_cast<double>(std::max(work, k60Hz).count()), 1e4);
    }
}

TEST(FramePacer, ARateNoMonitorRunsAtCountsAsUnknown) {
    const struct {
        double rate;
        nanoseconds expectedPeriod;
    } cases[] = {
        {0.0, k60Hz},     // unknown
        {-5.0, k60Hz},
        {0.00001, k60Hz},  // would freeze the picture
        {19.9, k60Hz},
        {20.0, 50ms},      // the slowest a monitor runs at
        {59.94, nanoseconds{16'683'350}},
        {500.0, 2ms},      // the fastest
        {500.1, k60Hz},
        {3219.9, k60Hz},  // would leave the show unpaced
        {16.5e6, k60Hz},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(FramePacer(c.rate).Period(), c.expectedPeriod);
        FramePacer changed(60.0);
        changed.SetRefreshRate(c.rate);
        EXPECT_EQ(changed.Period(), c.expectedPeriod);
    }
}

// A driver whose swap waits for the next refresh after the frame's drawing, and returns some
// time after it (the scheduler's wake-up).
struct SwapsWaitCase {
    const char* what;
    double toldRate;
    nanoseconds refresh;  // the monitor's own period
    nanoseconds frameWork;
    std::vector<nanoseconds> swapReturnsLate;  // in turn, one per frame
    nanoseconds wakeLate;
    int refreshesPerFrame;  // what the drawing alone allows
};

TEST(FramePacer, WhereSwapsWaitForTheRefreshNoRefreshIsLost) {
    const SwapsWaitCase cases[] = {
        {"light frames", 60.0, k60Hz, 1ms, {0ns}, 0ns, 1},
        {"frames of most of a period", 60.0, k60Hz, 15ms, {0ns}, 0ns, 1},
        {"swaps that return late by turns", 60.0, k60Hz, 2ms, {0ns, 1500us, 300us, 3ms}, 0ns, 1},
        // A frame held back for the one before it, which came late, would wake too late for
        // its refresh.
        {"long frames, swaps late by turns, late waits", 60.0, k60Hz, 13ms, {0ns, 1ms}, 3ms, 1},
        {"a monitor a little slower than told", 60.0, nanoseconds{16'694'490}, 3ms, {200us},
         0ns, 1},
        {"a faster monitor", 144.0, nanoseconds{6'944'444}, 2ms, {0ns, 800us}, 0ns, 1},
        {"frames longer than a period", 60.0, k60Hz, 20ms, {0ns}, 0ns, 2},
    };
    for (const SwapsWaitCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeTime time;
        time.wakeLate = c.wakeLate;
        FramePacer pacer = time.Pacer(c.toldRate);
        const TimePoint firstRefresh = time.now + 5ms;
        long long lastShown = -1;
        int lost = 0;
        for (int frame = 0; frame < 600; ++frame) {
            while (!pacer.WaitForFrameTime()) {
            }
            const TimePoint swapped = time.now + c.frameWork;
            // Shown at the first refresh after its swap.
            const long long shown = (swapped - firstRefresh) / c.refresh + 1;
            if (lastShown >= 0 && shown - lastShown > c.refreshesPerFrame) {
                ++lost;
            }
            lastShown = shown;
            time.now = firstRefresh + shown * c.refresh +
                       c.swapReturnsLate[frame % c.swapReturnsLate.size()];
        }
        EXPECT_EQ(lost, 0);
    }
}

TEST(FramePacer, SwapsFasterThanToldAreHeldToTheToldRate) {
    FakeTime time;
    FramePacer pacer = time.Pacer(60.0);
    const nanoseconds refresh = 16ms;
    const TimePoint firstRefresh = time.now;
    TimePoint first{};
    TimePoint last{};
    constexpr int kFrames = 600;
    for (int frame = 0; frame < kFrames; ++frame) {
        while (!pacer.WaitForFrameTime()) {
        }
        (frame == 0 ? first : last) = time.now;
        const long long shown = (time.now + 1ms - firstRefresh) / refresh + 1;
        time.now = firstRefresh + shown * refresh;
    }
    EXPECT_GE((last - first) / (kFrames - 1), k60Hz - 1us);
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
