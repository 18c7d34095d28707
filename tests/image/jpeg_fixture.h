// Small JPEG files made in the test with libjpeg's compressor.
#pragma once

#include <functional>

#include <cstdio>
#include <jpeglib.h>

#include "tests/image/image_test_support.h"

struct JpegFixture {
    int width = 8;
    int height = 8;
    J_COLOR_SPACE input = JCS_RGB;      // JCS_RGB, JCS_GRAYSCALE or JCS_CMYK samples
    J_COLOR_SPACE stored = JCS_UNKNOWN; // colour space in the file; unknown: the library's choice
    bool adobeMarker = true;            // for CMYK: the APP14 marker that says values are inverted
    bool progressive = false;
    bool manyScans = false;             // progressive, every coefficient in its own 4 scans
    int exifOrientation = 0;            // 0: no EXIF block
    // The size the frame header claims instead of the real one, when not 0: a tiny file of a
    // huge picture, whose scans hold only the real pixels and end early for the rest.
    int claimedWidth = 0;
    int claimedHeight = 0;
    bool exifBigEndian = true;
    // The samples of pixel (x, y), y from the top, in the input's component order.
    std::function<Bytes(int x, int y)> sample = [](int, int) { return Bytes{128, 128, 128}; };
};

// Quality 100, no chroma subsampling, so decoded colours stay within a few steps of the input.
Bytes CompressJpeg(const JpegFixture& fixture);
