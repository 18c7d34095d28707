#include "image/jpeg_frame_kind.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/posix/file_io.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

constexpr int kMarkerStart = 0xFF;
constexpr int kStartOfImage = 0xD8;
constexpr int kStartOfScan = 0xDA;
constexpr int kEndOfImage = 0xD9;

// SOF2, SOF6, SOF10 and SOF14: progressive, sequential or differential, Huffman or arithmetic.
bool IsProgressiveFrame(int marker) {
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

// SOF0 to SOF15 less DHT (C4), JPG (C8) and DAC (CC), which share the range.
bool IsFrameHeader(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, with no length after them: TEM and RST0 to RST7.
bool StandsAlone(int marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

constexpr std::int64_t kBlockBytes = 64 * 2;  // 64 coefficients of 16 bits

// The coefficients of the frame whose header the file is at, just after its marker: the
// segment's length, the precision, height, width and each component's sampling factors. 0 when
// the header is cut short or names no component.
std::int64_t FrameCoefficientBytes(std::FILE* file) {
    unsigned char header[8];
    if (std::fread(header, 1, sizeof header, file) != sizeof header) {
        return 0;
    }
    const std::int64_t height = header[3] << 8 | header[4];
    const std::int64_t width = header[5] << 8 | header[6];
    const int components = header[7];
    int samplings[256][2] = {};
    int largestH = 1, largestV = 1;
    for (int c = 0; c < components; ++c) {
        unsigned char component[3];
        if (std::fread(component, 1, sizeof component, file) != sizeof component) {
            return 0;
        }
        samplings[c][0] = std::max(1, component[1] >> 4);
        samplings[c][1] = std::max(1, component[1] & 0x0F);
        largestH = std::max(largestH, samplings[c][0]);
        largestV = std::max(largestV, samplings[c][1]);
    }
    std::int64_t bytes = 0;
    for (int c = 0; c < components; ++c) {
        const std::int64_t columns = (width * samplings[c][0] + 8 * largestH - 1) / (8 * largestH);
        const std::int64_t rows = (height * samplings[c][1] + 8 * largestV - 1) / (8 * largestV);
        bytes += columns * rows * kBlockBytes;
    }
    return bytes;
}

}  // namespace

std::int64_t ProgressiveCoefficientBytes(const char* path) {
    const std::unique_ptr<std::FILE, FileCloser> file(OpenRegularFileStream(path));
    if (!file || std::fgetc(file.get()) != kMarkerStart ||
        std::fgetc(file.get()) != kStartOfImage) {
        return 0;
    }
    for (;;) {
        int marker = std::fgetc(file.get());
        if (marker != kMarkerStart) {
            return 0;
        }
        // Any number of fill bytes may come before a marker.
        while (marker == kMarkerStart) {
            marker = std::fgetc(file.get());
        }
        if (marker == EOF || marker == kStartOfScan || marker == kEndOfImage) {
            return 0;
        }
        if (IsFrameHeader(marker)) {
            return IsProgressiveFrame(marker) ? FrameCoefficientBytes(file.get()) : 0;
        }
        if (StandsAlone(marker)) {
            continue;
        }
        const int high = std::fgetc(file.get());
        const int low = std::fgetc(file.get());
        const long length = high << 8 | low;
        if (high == EOF || low == EOF || length < 2 ||
            std::fseek(file.get(), length - 2, SEEK_CUR) != 0) {
            return 0;
        }
    }
}
