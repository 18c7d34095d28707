#include "image/jpeg_frame_kind.h"

#include <cstdio>
#include <memory>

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

}  // namespace

bool IsProgressiveJpegFile(const char* path) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file || std::fgetc(file.get()) != kMarkerStart ||
        std::fgetc(file.get()) != kStartOfImage) {
        return false;
    }
    for (;;) {
        int marker = std::fgetc(file.get());
        if (marker != kMarkerStart) {
            return false;
        }
        // Any number of fill bytes may come before a marker.
        while (marker == kMarkerStart) {
            marker = std::fgetc(file.get());
        }
        if (marker == EOF || marker == kStartOfScan || marker == kEndOfImage) {
            return false;
        }
        if (IsFrameHeader(marker)) {
            return IsProgressiveFrame(marker);
        }
        if (StandsAlone(marker)) {
            continue;
        }
        const int high = std::fgetc(file.get());
        const int low = std::fgetc(file.get());
        const long length = high << 8 | low;
        if (high == EOF || low == EOF || length < 2 ||
            std::fseek(file.get(), length - 2, SEEK_CUR) != 0) {
            return false;
        }
    }
}
