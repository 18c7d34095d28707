// Helpers for the loader tests: fixture files, the decoded picture read back, references.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};
static_assert(sizeof(Rgb) == 3);

// A picture in memory, top row first.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    std::vector<bool> opaque{};  // where a reference has alpha: which pixels are fully opaque
    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The shared third-party test images; empty when they are not there.
std::filesystem::path TestDataDir();

// Writes bytes to a file of that name in the test's private folder; returns its path.
std::string WriteFixture(const std::string& name, const Bytes& bytes);

Bytes ReadWholeFile(const std::filesystem::path& path);

// DecodedImage read back as a top-row-first picture, through its header's width, height and
// stride, checking that it has the 24-bit bottom-up form.
RgbPicture ReadBackDecodedImage();

// How many files the process holds open.
int OpenFileCount();

// Bytes of heap memory the process has allocated and not freed, as its allocator counts them
// (AddressSanitizer's in a sanitized build).
std::size_t HeapBytesInUse();

// Frees a BMP load's heap block so that many loads leave nothing behind.
void ReleaseBmpPixels();

RgbPicture ReadPng(const std::filesystem::path& path);
RgbPicture ReadPpm(const std::filesystem::path& path);

// The largest difference of any channel over the pixels opaque in both; -1 when the sizes differ.
int LargestDifference(const RgbPicture& a, const RgbPicture& b);
