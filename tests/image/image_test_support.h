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

class DecodedImage;

// The picture's rows read back as a top-row-first picture, in the picture's reading order, palette
// indices through its palette, checking that it has one of the forms the texture builder takes.
RgbPicture ReadBackPicture(DecodedImage& picture);

// The texts of a refusal, to compare.
std::vector<std::string> Texts(const std::vector<const char*>& texts);

// How many files the process holds open.
int OpenFileCount();

// Bytes of heap memory the process has allocated and not freed, as its allocator counts them
// (AddressSanitizer's in a sanitized build).
std::size_t HeapBytesInUse();

RgbPicture ReadPng(const std::filesystem::path& path);
RgbPicture ReadPpm(const std::filesystem::path& path);

struct TextureImage;

// The texture's texels, to compare.
std::vector<std::uint8_t> Texels(const TextureImage& texture);

// The texture of a top-row-first picture held whole in memory, as 24-bit rows.
std::vector<std::uint8_t> TextureInMemory(const RgbPicture& picture);

// The largest difference of any channel over the pixels opaque in both; -1 when the sizes differ.
int LargestDifference(const RgbPicture& a, const RgbPicture& b);
