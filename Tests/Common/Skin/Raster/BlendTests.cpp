/*
 * Pins down the rounding of BlendPixel with fixed cases, then uses it as the reference for the two
 * row functions. These must match it bit for bit on random pixels, at varied lengths, opacities
 * and pattern starts. The generators keep their default seed, so a failure comes back on the next
 * run.
 */
#include "Skin/Raster/Blend.h"

#include <gtest/gtest.h>

#include <random>

namespace ovra {
namespace {

// Transparent and opaque pixels take paths of their own, so they are far more common than chance would make them.
std::vector<Pixel> RandomPixels(std::mt19937& random, std::size_t count)
{
    std::vector<Pixel> pixels(count);
    for (Pixel& pixel : pixels)
    {
        // Two of the five entries are zero, so about 40% of the pixels are transparent, while 1
        // and 255 get about 20% each.
        const unsigned alphas[] = {0, 0, 1, 255, static_cast<unsigned>(random() % 256)};
        pixel = WithAlpha(random(), alphas[random() % std::size(alphas)]);
    }
    return pixels;
}

TEST(Blend, KeepsTheArithmeticThatSkinsAreDrawnAgainst)
{
    const struct
    {
        const char* what;
        Pixel destination;
        unsigned opacity;
        Pixel source;
        // The expected values fit a weight of opacity * alpha / 256, rounded down. In the first
        // case that is 255 * 255 / 256 = 254, and red becomes 255 * 254 / 256 = 253. An alpha of
        // one gives 255 / 256 = 0, which leaves the destination as it was. In the darkening case
        // the weight is 128 and the change of -50.5 goes down to -51, so 101 becomes 50 and not
        // 51.
        Pixel expected;
    } cases[] = {
        {"opaque on cleared falls one short", 0, 255, MakePixel(255, 128, 1), MakePixel(253, 127, 0, 254)},
        {"a cleared pixel's colour is ignored", MakePixel(9, 9, 9, 0), 255, MakePixel(200, 0, 0, 129),
         MakePixel(100, 0, 0, 128)},
        {"half weight", MakePixel(0, 0, 100), 255, MakePixel(0, 200, 0, 129), MakePixel(0, 100, 50)},
        {"darkening rounds down", MakePixel(101, 0, 0, 55), 129, MakePixel(0, 0, 0), MakePixel(50, 0, 0, 155)},
        {"an alpha of one is invisible", MakePixel(9, 9, 9, 0), 255, MakePixel(255, 255, 255, 1),
         MakePixel(9, 9, 9, 0)},
    };
    for (const auto& test : cases)
    {
        Pixel pixel = test.destination;
        BlendPixel(pixel, test.opacity, test.source);
        EXPECT_EQ(pixel, test.expected) << test.what;
    }
}

TEST(Blend, RowsEqualSinglePixelsAtEveryOpacity)
{
    std::mt19937 random;
    for (unsigned opacity = 0; opacity < 256; ++opacity)
    {
        // Lengths of 400 to 403 leave every remainder from 0 to 3 for code that handles four
        // pixels at a time.
        const std::vector<Pixel> source = RandomPixels(random, 400 + opacity % 4);
        std::vector<Pixel> expected = RandomPixels(random, source.size());
        std::vector<Pixel> row = expected;

        for (std::size_t i = 0; i < source.size(); ++i)
            BlendPixel(expected[i], opacity, source[i]);
        BlendRow(row.data(), opacity, source);
        ASSERT_EQ(row, expected) << "opacity " << opacity;
    }
}

TEST(Blend, APatternRepeatsFromAnyStart)
{
    std::mt19937 random;
    for (const std::size_t length : {1, 3, 32, 33, 500})
    {
        // The start may lie beyond the pattern: 1000 in a pattern of 33 begins at pixel 10. A
        // length of 500 covers a pattern longer than the row.
        for (const std::size_t first : {0, 2, 1000})
        {
            const std::vector<Pixel> pattern = RandomPixels(random, length);
            std::vector<Pixel> expected = RandomPixels(random, 201);
            std::vector<Pixel> row = expected;

            for (std::size_t i = 0; i < expected.size(); ++i)
                BlendPixel(expected[i], 200, pattern[(first + i) % length]);
            BlendRepeatedRow(row, 200, pattern, first);
            ASSERT_EQ(row, expected) << length << " pixels from " << first;
        }
    }
}

} // namespace
} // namespace ovra
