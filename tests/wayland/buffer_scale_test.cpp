// The buffer an output's surface takes: at the output's integer scale, or at the compositor's
// fractional one, and never empty.
#include "platform/wayland/buffer_scale.h"

#include <gtest/gtest.h>

namespace {

struct ScaleCase {
    const char* name;
    int width, height;
    SurfaceScale scale;
    BufferSize buffer;
};

TEST(BufferSizeFor, FollowsTheOutputsScale) {
    const ScaleCase cases[] = {
        {"unscaled", 1280, 720, {1, 0}, {1280, 720}},
        {"twice", 640, 360, {2, 0}, {1280, 720}},
        {"three times", 1280, 800, {3, 0}, {3840, 2400}},
        {"a scale below one counts as one", 800, 600, {0, 0}, {800, 600}},
        {"one and a half", 1280, 720, {1, 180}, {1920, 1080}},
        {"the fraction wins over the integer", 1280, 720, {2, 150}, {1600, 900}},
        {"rounded to the nearest pixel", 1365, 767, {1, 150}, {1706, 959}},
        {"an empty surface still gets a pixel", 0, 0, {2, 0}, {1, 1}},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BufferSizeFor(c.width, c.height, c.scale), c.buffer);
    }
}

}  // namespace
