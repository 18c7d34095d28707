#include "image/jpeg_scale.h"

#include "image/fitted_size.h"

unsigned JpegScaleEighths(std::int64_t width, std::int64_t height) {
    const PictureSize fitted = FittedSize(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
    // A photo that fits is shown pixel for pixel, even where a scaled decode would round up to
    // its size.
    if (fitted.width == width && fitted.height == height) {
        return 8;
    }
    for (unsigned eighths = 1; eighths < 8; ++eighths) {
        if (ScaledSide(width, eighths) >= fitted.width && ScaledSide(height, eighths) >= fitted.height) {
            return eighths;
        }
    }
    return 8;
}
