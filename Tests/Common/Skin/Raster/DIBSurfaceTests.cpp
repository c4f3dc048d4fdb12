/*
 * Checks that a DIBSurface exposes the memory GDI draws into, with the top row first, and that
 * refused sizes and stretching leave the expected pixels.
 */
#include "Skin/Raster/DIBSurface.h"

#include <gmock/gmock.h>

namespace ovra {
namespace {

TEST(DIBSurface, SharesItsPixelsWithGdiAcrossAResize)
{
    DIBSurface surface;
    EXPECT_FALSE(surface.Resize(2, 2));
    EXPECT_FALSE(surface.Create(0, 5));
    ASSERT_TRUE(surface.Create(4, 4));
    ASSERT_TRUE(surface.Resize(2, 2));
    // A refused resize keeps the 2 by 2 surface, which the drawing below still uses.
    EXPECT_FALSE(surface.Resize(1 << 20, 1 << 20));

    SetPixelV(surface.GetDC(), 1, 0, RGB(1, 2, 3));
    GdiFlush();
    // GDI leaves the alpha byte at zero.
    EXPECT_THAT(surface.GetPixels(), testing::ElementsAre(0, MakePixel(1, 2, 3, 0), 0, 0));
}

TEST(DIBSurface, StretchesPartOfAPictureWithItsAlpha)
{
    constexpr Pixel kA = 0x80102030;
    constexpr Pixel kB = 0xFF405060;
    const Pixel source[] = {0, 0, 0, kA, 0, kB, 0, 0, 0, 0};
    DIBSurface surface;
    ASSERT_TRUE(surface.Create(2, 4));

    // The source is 2 wide, so column 1 of rows 1 and 2 holds kA at index 3 and kB at 5. Each
    // fills two of the four rows.
    surface.StretchFrom(source, 2, {1, 1, 2, 3});
    GdiFlush();
    EXPECT_THAT(surface.GetPixels(), testing::ElementsAre(kA, kA, kA, kA, kB, kB, kB, kB));
}

} // namespace
} // namespace ovra
