// The program's icon scaled to the sizes its windows and the icon theme carry: whole multiples
// repeat pixels exactly, 48 keeps every pixel that one source pixel covers and blends only at
// the seams, and a blend with the transparent outside keeps the colour instead of darkening it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/icon_pixels.h"
#include "platform/icon_resource.h"
#include "platform/window_identity.h"

namespace {

constexpr std::uint32_t kTransparent = 0;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kRed = 0xFFFF0000;

// White and transparent across the top, blue and red below.
constexpr const char* kTwoByTwoRows[] = {"F.", "C9"};
constexpr IconResource kTwoByTwo = {
    1, 1, 1041, 2, 2, 4,
    {RGB(0, 0, 0), 0, 0, 0, 0, 0, 0, 0, 0, RGB(255, 0, 0), 0, 0, RGB(0, 0, 255), 0, 0,
     RGB(255, 255, 255)},
    kTwoByTwoRows,
};

std::uint32_t At(const std::vector<std::uint32_t>& pixels, int size, int x, int y) {
    return pixels[static_cast<std::size_t>(y) * size + x];
}

TEST(IconArgb, OwnSizeAndWholeMultiplesRepeatEachPixel) {
    EXPECT_EQ(IconArgb(kTwoByTwo, 2),
              (std::vector<std::uint32_t>{kWhite, kTransparent, kBlue, kRed}));
    const std::vector<std::uint32_t> doubled = IconArgb(kTwoByTwo, 4);
    EXPECT_EQ(doubled, (std::vector<std::uint32_t>{kWhite, kWhite, kTransparent, kTransparent,
                                                    kWhite, kWhite, kTransparent, kTransparent,
                                                    kBlue, kBlue, kRed, kRed,
                                                    kBlue, kBlue, kRed, kRed}));
}

TEST(IconArgb, OneAndAHalfTimesBlendsOnlyTheSeamAndKeepsColourAtTheEdge) {
    // 3 × 3 from 2 × 2: the corners are pure, the middle row and column straddle two pixels.
    const std::vector<std::uint32_t> scaled = IconArgb(kTwoByTwo, 3);
    EXPECT_EQ(At(scaled, 3, 0, 0), kWhite);
    EXPECT_EQ(At(scaled, 3, 2, 0), kTransparent);
    EXPECT_EQ(At(scaled, 3, 0, 2), kBlue);
    EXPECT_EQ(At(scaled, 3, 2, 2), kRed);
    // Half white, half transparent: half cover, still white, not grey.
    EXPECT_EQ(At(scaled, 3, 1, 0), 0x80FFFFFFu);
    // Half blue, half red, fully opaque.
    EXPECT_EQ(At(scaled, 3, 1, 2), 0xFF800080u);
    // White, transparent, blue and red, a quarter each: three quarters cover, their mean colour.
    EXPECT_EQ(At(scaled, 3, 1, 1), 0xBFAA55AAu);
}

TEST(IconArgb, ProgramIconAtEverySizeKeepsItsPixels) {
    const IconResource* icon = FindIconGroup(kProgramIconGroup);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->width, 32);
    const std::vector<std::uint32_t> own = IconArgb(*icon, 32);
    for (const int size : kProgramIconSizes) {
        SCOPED_TRACE(size);
        const std::vector<std::uint32_t> scaled = IconArgb(*icon, size);
        ASSERT_EQ(scaled.size(), static_cast<std::size_t>(size) * size);
        EXPECT_EQ(At(scaled, size, 0, 0), kTransparent);
        EXPECT_EQ(At(scaled, size, size - 1, size - 1), kTransparent);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // The source pixels under the output pixel's two edges; one: a pure pixel.
                const int left = x * 32 / size;
                const int right = ((x + 1) * 32 - 1) / size;
                const int top = y * 32 / size;
                const int bottom = ((y + 1) * 32 - 1) / size;
                if (left == right && top == bottom) {
                    ASSERT_EQ(At(scaled, size, x, y), At(own, 32, left, top)) << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
