// The references' own idea of the size a picture is shown at and of the scale a JPEG is decoded
// at, worked out here apart from the show's code, so that a wrong choice in the show would show
// as a difference: the picture fits 1024 × 1024 with its aspect ratio kept, and a JPEG is decoded
// at the fewest eighths whose result still covers that fitted size.
#pragma once

struct ReferenceSize {
    int width;
    int height;
};

ReferenceSize ReferenceFit(int width, int height);

// 1 to 8: the decoded size is ⌈side × eighths / 8⌉, as libjpeg rounds it.
unsigned ReferenceJpegEighths(int width, int height);
