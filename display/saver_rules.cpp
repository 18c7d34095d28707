#include "display/saver_rules.h"

#include <cstdint>
#include <cstdlib>

namespace {
constexpr std::int64_t kLargestKeptMotion = 5;
}

bool MotionEndsShow(POINT start, int x, int y) {
    // 64-bit, so that no pair of 32-bit positions can overflow the sum.
    const std::int64_t distance = std::llabs(std::int64_t{x} - start.x) +
                                  std::llabs(std::int64_t{y} - start.y);
    // 3 across and 2 down make 5 and the show goes on; 3 and 3 make 6 and end it.
    return distance > kLargestKeptMotion;
}
