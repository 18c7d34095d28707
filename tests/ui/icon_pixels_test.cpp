// Icons at the sizes the windows and the icon theme carry: a size drawn afresh is taken as
// drawn; scaled ones repeat pixels exactly at whole multiples, blend only at the seams at 1.5×,
// and a blend with the transparent outside keeps the colour instead of darkening it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/icon_pixels.h"
#include "platform/icon_resource.h"
#include "platform/window_identity.h"
#include "res/program_resources.h"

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

TEST(IconArgb, ASizeDrawnAfreshIsTakenAsDrawnAndOthersAreScaled) {
    static constexpr std::uint32_t kDrawnThree[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    static constexpr DrawnIcon kDrawn[] = {{3, kDrawnThree}};
    IconResource drawn = kTwoByTwo;
    drawn.drawn = kDrawn;
    EXPECT_EQ(IconArgb(drawn, 3), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(IconArgb(drawn, 4), IconArgb(kTwoByTwo, 4));
}

TEST(IconArgb, ProgramIconIsItsPixelsAtItsSizeAndDrawnAtEveryLargerOne) {
    UseProgramResources(VelmoraResources());
    const IconResource* icon = FindIconGroup(kProgramIconGroup);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->width, 32);
    const std::vector<std::uint32_t> own = IconArgb(*icon, 32);
    EXPECT_EQ(At(own, 32, 0, 0), kTransparent);
    EXPECT_EQ(At(own, 32, 3, 2), 0xFF000000u);  // the picture's near corner, black
    for (const int size : kProgramIconSizes) {
        if (size == 32) {
            continue;
        }
        SCOPED_TRACE(size);
        const std::vector<std::uint32_t> drawn = IconArgb(*icon, size);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(size) * size);
        EXPECT_EQ(At(drawn, size, 0, 0), kTransparent);
        EXPECT_EQ(At(drawn, size, size - 1, size - 1), kTransparent);
        EXPECT_EQ(At(drawn, size, size / 2, size / 2) >> 24, 0xFFu) << "the picture is opaque";
        // Drawn, not the 16 colours repeated: smooth edges and shading give many more.
        std::vector<std::uint32_t> colours = drawn;
        std::sort(colours.begin(), colours.end());
        colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
        EXPECT_GT(colours.size(), 64u);
    }
}

}  // namespace
