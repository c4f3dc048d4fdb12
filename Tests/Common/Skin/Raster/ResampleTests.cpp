/*
 * Checks Resample against averages and interpolations worked out by hand, along a row and along a
 * column, and then on a flat colour at many sizes.
 */
#include "Skin/Raster/Resample.h"

#include <gtest/gtest.h>

namespace ovra {
namespace {

std::vector<Pixel> Greys(std::initializer_list<unsigned> levels)
{
    std::vector<Pixel> pixels;
    for (const unsigned level : levels)
        pixels.push_back(MakePixel(level, level, level));
    return pixels;
}

TEST(Resample, AveragesWhatShrinksAndInterpolatesWhatGrowsOnEitherAxis)
{
    // Ten to two averages five pixels: 200 / 5 = 40. Three to two gives each result 1.5 pixels:
    // (30 + 120 / 2) / 1.5 = 60. Two to four samples at pixel centres, a quarter and three
    // quarters of the way: 50 and 150.
    const std::pair<std::vector<Pixel>, std::vector<Pixel>> kCases[] = {
        {Greys({0, 0, 0, 0, 200, 0, 0, 0, 0, 0}), Greys({40, 0})},
        {Greys({30, 120, 0}), Greys({60, 40})},
        {Greys({0, 200}), Greys({0, 50, 150, 200})},
        {Greys({1, 255, 7}), Greys({1, 255, 7})},
    };
    for (const auto& [source, scaled] : kCases)
    {
        const int length = static_cast<int>(scaled.size());
        EXPECT_EQ(Resample(source, static_cast<int>(source.size()), length, 1), scaled);
        EXPECT_EQ(Resample(source, 1, 1, length), scaled);
    }
}

TEST(Resample, KeepsAFlatColourAtEverySize)
{
    const std::vector<Pixel> source(97 * 31, MakePixel(255, 128, 1, 0));
    // Sides from 1 to 113 pass both 31 and 97, so the axes shrink together, go opposite ways and
    // grow together. The source's zero alpha is not carried over.
    for (int side = 1; side < 120; side += 7)
        EXPECT_EQ(Resample(source, 97, side, side), std::vector<Pixel>(side * side, MakePixel(255, 128, 1))) << side;
}

} // namespace
} // namespace ovra
