// What input ends a show, the same on every display system: every key pressed, every button
// pressed or released, and a pointer moved 6 pixels from where it started.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "platform/windows_types.h"

// Named apart from Xlib's event macros.
enum class InputAction { KeyDown, KeyUp, ButtonDown, ButtonUp };

// A key's release follows a press that ended the show already, or one made before it started.
constexpr bool InputEndsShow(InputAction action) {
    return action != InputAction::KeyUp;
}

// True once the pointer, reported at (x, y), is more than 5 pixels from start, counting the
// horizontal and vertical distances together. Always measured from start, never from the
// previous report.
inline bool MotionEndsShow(POINT start, int x, int y) {
    constexpr std::int64_t kLargestKeptMotion = 5;
    // 64-bit, so that no pair of 32-bit positions can overflow the sum.
    const std::int64_t distance = std::llabs(std::int64_t{x} - start.x) +
                                  std::llabs(std::int64_t{y} - start.y);
    return distance > kLargestKeptMotion;
}
