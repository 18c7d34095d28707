/*
 * Checks with tables of cases the two rules that decide whether pointer motion and key or button
 * input end a show, calling each function directly with no window or event loop.
 */
#include "platform/input_rules.h"

#include <gtest/gtest.h>

namespace {

struct MotionCase {
    int dx;
    int dy;
    bool ends;
};

TEST(MotionEndsShow, MoreThanFivePixelsFromTheStartEndsIt) {
    // The two axes are added: 2 and 3 make five and keep the show, 3 and 3 make six and end it,
    // though the straight line is only about 4.2.
    const MotionCase cases[] = {
        {0, 0, false},  {5, 0, false},  {0, -5, false}, {2, 3, false},  {-5, 0, false},
        {-2, -3, false}, {6, 0, true},  {3, 3, true},   {-4, 2, true},  {0, 6, true},
        {-6, 0, true},  {0, -6, true},  {-3, -3, true},
    };
    for (const POINT start : {POINT{0, 0}, POINT{640, 512}, POINT{-20, 7}}) {
        for (const MotionCase& c : cases) {
            EXPECT_EQ(MotionEndsShow(start, start.x + c.dx, start.y + c.dy), c.ends)
                << "start " << start.x << "," << start.y << " offset " << c.dx << "," << c.dy;
        }
    }
}

TEST(MotionEndsShow, FarApartPositionsDoNotOverflow) {
    // The distance here is 4294967295, which a 32-bit difference would wrap to -1 and so take for
    // a tiny move.
    EXPECT_TRUE(MotionEndsShow(POINT{INT32_MIN, INT32_MIN}, INT32_MAX, INT32_MAX));
    EXPECT_TRUE(MotionEndsShow(POINT{INT32_MAX, 0}, INT32_MIN, 0));
}

TEST(InputEndsShow, EveryKeyPressAndEveryButtonPressOrReleaseEndsIt) {
    const struct {
        const char* name;
        InputAction action;
        bool ends;
    } cases[] = {
        {"a key pressed", InputAction::KeyDown, true},
        {"a key released (held as the show started)", InputAction::KeyUp, false},
        {"a button pressed", InputAction::ButtonDown, true},
        {"a button released (held as the show started)", InputAction::ButtonUp, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InputEndsShow(c.action), c.ends) << c.name;
    }
}

}  // namespace
