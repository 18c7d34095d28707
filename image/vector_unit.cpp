#include "image/vector_unit.h"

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
        return __builtin_cpu_supports("x86-64-v4");
    case VectorUnit::Avx512Vbmi:
        return __builtin_cpu_supports("x86-64-v4") && __builtin_cpu_supports("avx512vbmi");
    }
    return false;
#else
    return unit == VectorUnit::Portable;
#endif
}

VectorUnit BestVectorUnit() {
    static const VectorUnit best = [] {
        VectorUnit found = VectorUnit::Portable;
        for (VectorUnit unit : kEveryVectorUnit) {
            if (CanRun(unit)) {
                found = unit;
            }
        }
        return found;
    }();
    return best;
}
