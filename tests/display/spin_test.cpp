/*
 * Checks the motion of the spinning square one frame at a time: the angle grows by a degree per
 * frame and wraps at 360, while squareZ follows -5.5 - 5 × |sin(angle)|. The cases start from
 * kFirstFrame and move on only through AdvanceSpin, and the first test ties kFirstFrame to the
 * state that a new Scene holds.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "display/scene.h"

namespace {

constexpr SpinRecord kFirstFrame{0.0f, 1.0f, -5.5f};

// The state that frame `frame` is drawn with.
SpinRecord StateOfFrame(long long frame) {
    SpinRecord spin = kFirstFrame;
    // Replays each step from the first frame, so errors that build up in the record would show;
    // the longest case takes about 16.8 million steps.
    for (long long k = 0; k < frame; ++k) {
        AdvanceSpin(spin);
    }
    return spin;
}

TEST(AdvanceSpin, StartsFacingTheViewerAtTheNearestDistance) {
    const SpinRecord first = Scene().SpinState;
    EXPECT_EQ(first.angle, kFirstFrame.angle);
    EXPECT_EQ(first.swingSign, kFirstFrame.swingSign);
    EXPECT_EQ(first.squareZ, kFirstFrame.squareZ);
}

struct FrameCase {
    long long frame;
    float angle;
    double squareZ;
};

TEST(AdvanceSpin, FrameKTurnsKDegreesAndSwingsWithTheSine) {
    constexpr long long kTurn = 360;
    // Past 2^24 frames a float counter of degrees would stop counting.
    constexpr long long kManyTurns = 46604 * kTurn;
    const FrameCase cases[] = {
        {0, 0.0f, -5.5},          {1, 1.0f, -5.58726},       {45, 45.0f, -9.03553},
        {90, 90.0f, -10.5},       {179, 179.0f, -5.58726},  {180, 180.0f, -5.5},
        {181, 181.0f, -5.58726},  {270, 270.0f, -10.5},     {359, 359.0f, -5.58726},
        {360, 0.0f, -5.5},        {kTurn * 3 + 45, 45.0f, -9.03553},
        {kManyTurns + 45, 45.0f, -9.03553},                 {kManyTurns + 270, 270.0f, -10.5},
    };
    for (const FrameCase& c : cases) {
        const SpinRecord spin = StateOfFrame(c.frame);
        EXPECT_EQ(spin.angle, c.angle) << "frame " << c.frame;
        EXPECT_NEAR(spin.squareZ, c.squareZ, 1e-5) << "frame " << c.frame;
    }
}

TEST(AdvanceSpin, TheNearerEdgeStaysHalfAUnitBeyondTheNearPlane) {
    SpinRecord spin = kFirstFrame;
    // Two turns cross the wrap from 359 to 0 and both changes of swingSign, at 180 and at 360.
    for (int frame = 0; frame < 2 * 360; ++frame) {
        const double theta = spin.angle * 3.1415926535 / 180;
        const double nearerEdgeZ = spin.squareZ + 5 * std::fabs(std::sin(theta));
        ASSERT_NEAR(nearerEdgeZ, -5.5, 1e-5) << "frame " << frame;
        ASSERT_EQ(spin.swingSign, std::fmod(spin.angle, 360.0f) < 180 ? 1.0f : -1.0f)
            << "frame " << frame;
        AdvanceSpin(spin);
    }
}

}  // namespace
