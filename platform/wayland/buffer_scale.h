// How many buffer pixels a surface of a given logical size takes on its output.
#pragma once

// The compositor's scales: an output's integer scale, or a preferred fractional scale in
// 120ths, as the fractional-scale protocol gives it.
struct SurfaceScale {
    int integer = 1;      // used when fractional is 0
    int fractional = 0;   // in 120ths; 0 when the compositor gave none
    bool operator==(const SurfaceScale&) const = default;
};

struct BufferSize {
    int width;
    int height;
    bool operator==(const BufferSize&) const = default;
};

// The buffer for a surface of width × height logical pixels: scaled by the integer scale, or by
// the fractional one rounded to the nearest pixel; never smaller than 1 × 1.
BufferSize BufferSizeFor(int width, int height, SurfaceScale scale);
