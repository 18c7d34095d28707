// The processor's vector units that the pixel loops have paths of their own for. Each loop
// takes the unit to use; by default the best this processor has, and any unit it can run gives
// the same bytes as the portable path.
#pragma once

enum class VectorUnit {
    Portable,   // the build's baseline, on any processor
    Ssse3,      // byte shuffles
    Avx2,       // 256-bit integer vectors
    Avx512,     // x86-64-v4: AVX-512 F, BW, CD, DQ and VL
    Avx512Vbmi, // that, and VBMI's byte permutes across a whole vector
};

inline constexpr VectorUnit kEveryVectorUnit[] = {VectorUnit::Portable, VectorUnit::Ssse3,
                                                  VectorUnit::Avx2, VectorUnit::Avx512,
                                                  VectorUnit::Avx512Vbmi};

// True when this processor can run the unit's instructions.
bool CanRun(VectorUnit unit);

// The most capable unit this processor runs.
VectorUnit BestVectorUnit();
