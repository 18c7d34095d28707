// How far a photo is scaled down while it is decoded. A photo larger than the largest texture
// is scaled down to fit it anyway, so libjpeg may decode it at M/8 of its size directly, at a
// fraction of the work and memory, as long as the result still covers the size the photo takes
// in the texture; the texture builder then averages it down the rest of the way.
#pragma once

#include <cstdint>

// The decoded length of a side of `length` pixels at eighths/8, rounded up as libjpeg rounds it.
constexpr std::int64_t ScaledSide(std::int64_t length, unsigned eighths) {
    return (length * eighths + 7) / 8;
}

// The scale, in eighths (1 to 8), for a width × height photo: the smallest whose decoded photo
// still covers the photo's fitted size (FittedSize) on both sides. A photo that fits is decoded
// whole, at 8/8.
unsigned JpegScaleEighths(std::int64_t width, std::int64_t height);
