// The largest pictures the loaders accept, and the one overflow-checked size computation that
// every allocation of picture memory goes through. A file over a limit is refused before
// anything is allocated for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// Width and height: JPEG's own largest dimension.
constexpr std::int64_t kMaxPictureSide = 65535;
// Pixels of the decoded picture: above the 102 megapixels of the largest camera photos; the
// decoded picture then takes at most about 450 MB. A JPEG is held to it at the size it is decoded
// at, which may be a fraction of its stored size.
constexpr std::int64_t kMaxPixelCount = 150'000'000;
// The memory libjpeg may take for one decode. A progressive or multi-scan file keeps every
// coefficient of its stored picture, at whatever size it is decoded: 2 bytes a sample, so 3 bytes
// a pixel at the usual 4:2:0 sampling and 6 at full colour resolution. This holds a progressive
// photo of 85 megapixels (4:2:0); a single-scan file takes a few megabytes at any stored size.
constexpr long kMaxJpegDecoderMemory = 256L << 20;
// Scans of a progressive JPEG: ordinary encoders write about 10, optimisers a few dozen.
constexpr int kMaxJpegScans = 256;

inline constexpr const char* kPictureTooLargeMessage = "画像が大きすぎます";
inline constexpr const char* kOutOfMemoryMessage = "メモリが足りません";

// a × b × c when every factor is non-negative and the product fits in a size_t, else nullopt.
std::optional<std::size_t> CheckedSize(std::int64_t a, std::int64_t b, std::int64_t c = 1);

// True when a width × height picture is within the side and pixel-count limits.
bool IsWithinPictureLimits(std::int64_t width, std::int64_t height);
