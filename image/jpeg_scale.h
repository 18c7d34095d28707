// How far a photo is scaled down while it is decoded. A photo larger than the largest texture
// is scaled down to fit it anyway, so libjpeg may decode it at 1/2, 1/4 or 1/8 of its size
// directly, at a fraction of the work and memory, as long as the result still covers the size
// the photo takes in the texture.
#pragma once

#include <cstdint>

#include "image/decoded_image.h"

// The denominator (1, 2, 4 or 8) for a width × height photo: the largest one whose scaled
// photo, each side rounded up as libjpeg rounds it, keeps its longer side at least
// kLargestShownSide. A photo that fits is decoded whole.
unsigned JpegScaleDenominator(std::int64_t width, std::int64_t height);
