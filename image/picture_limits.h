// The largest pictures the loaders accept, and the one overflow-checked size computation that
// every allocation of picture memory goes through. A file over a limit is refused before
// anything is allocated for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/posix/translation.h"

// Width and height: JPEG's own largest dimension.
constexpr std::int64_t kMaxPictureSide = 65535;
// Pixels: above the 102 megapixels of the largest camera photos; the decoded picture then takes
// at most about 450 MB.
constexpr std::int64_t kMaxPixelCount = 150'000'000;
// Scans of a progressive JPEG: ordinary encoders write about 10, optimisers a few dozen.
constexpr int kMaxJpegScans = 256;

inline constexpr const char* kPictureTooLargeMessage = N_("画像が大きすぎます");
inline constexpr const char* kOutOfMemoryMessage = N_("メモリが足りません");

// a × b × c when every factor is non-negative and the product fits in a size_t, else nullopt.
std::optional<std::size_t> CheckedSize(std::int64_t a, std::int64_t b, std::int64_t c = 1);

// True when a width × height picture is within the side and pixel-count limits.
bool IsWithinPictureLimits(std::int64_t width, std::int64_t height);
