/*
 * Finds out at run time which vector paths this processor can execute, from the compiler's CPU
 * feature builtins. The best unit is picked by putting each listed unit through the same check, so
 * the two answers cannot disagree.
 */
#include "image/vector_unit.h"

namespace {
#if defined(__x86_64__)
// x86-64-v4 by its features: not every compiler takes the level's name here.
bool HasAvx512() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512cd") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("avx512vl");
}
#endif
}  // namespace

bool CanRun(VectorUnit unit) {
#if defined(__x86_64__)
    switch (unit) {
    case VectorUnit::Portable:
        return true;
    case VectorUnit::Ssse3:
        return __builtin_cpu_supports("ssse3");
    case VectorUnit::Avx2:
        return __builtin_cpu_supports("avx2");
    case VectorUnit::Avx512:
        return HasAvx512();
    case VectorUnit::Avx512Vbmi:
        // VBMI code also uses the wider AVX-512 set, so both must be present.
        return HasAvx512() && __builtin_cpu_supports("avx512vbmi");
    }
    return false;
#else
    return unit == VectorUnit::Portable;
#endif
}

VectorUnit BestVectorUnit() {
    // Worked out on the first call and kept; the language makes this initialisation thread-safe.
    static const VectorUnit best = [] {
        VectorUnit found = VectorUnit::Portable;
        for (VectorUnit unit : kEveryVectorUnit) {
            if (CanRun(unit)) {
                // The last runnable unit wins, so kEveryVectorUnit must stay ordered from least to
                // most capable.
                found = unit;
            }
        }
        return found;
    }();
    return best;
}
