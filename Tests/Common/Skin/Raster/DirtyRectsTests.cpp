/*
 * Feeds rectangles to DirtyRects and checks what Take hands back: parts clipped to the canvas that
 * do not overlap and together cover exactly what was added. Fixed cases show how rectangles are
 * split and joined. Random ones compare a per-pixel count, in which an overlap shows as 2 and a
 * gap as 0.
 */
#include "Skin/Raster/DirtyRects.h"

#include <gmock/gmock.h>

#include <random>

namespace ovra {

// GoogleTest finds this by argument-dependent lookup, which does not look into an unnamed
// namespace, so it has to stay outside the one below.
void PrintTo(const GUIRect& rect, std::ostream* out)
{
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

namespace {

constexpr int kSide = 100;

std::vector<GUIRect> Collect(const std::vector<GUIRect>& added)
{
    DirtyRects dirty;
    dirty.SetCanvasSize(kSide, kSide);
    for (const GUIRect& rect : added)
        dirty.Add(rect);
    std::vector<GUIRect> taken = dirty.Take();
    // Taking the rectangles also empties the collection.
    EXPECT_TRUE(dirty.IsEmpty());
    return taken;
}

// How many of the rectangles cover each pixel of the canvas.
std::vector<int> Coverage(const std::vector<GUIRect>& rects)
{
    std::vector<int> counts(kSide * kSide);
    for (const GUIRect& rect : rects)
    {
        // Clipped here as well, because the added rectangles may reach beyond the canvas and would
        // index outside the counts.
        for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, kSide); ++y)
        {
            for (int x = std::max(rect.left, 0); x < std::min(rect.right, kSide); ++x)
                ++counts[y * kSide + x];
        }
    }
    return counts;
}

TEST(DirtyRects, ClampsSplitsAndJoins)
{
    const struct
    {
        const char* what;
        std::vector<GUIRect> added;
        // Overlaps are cut into horizontal bands. In the corner case, rows 0 to 4 span columns 0
        // to 9, rows 5 to 9 span both rectangles as 0 to 14, and rows 10 to 14 span 5 to 14. The
        // order of the results is left open.
        std::vector<GUIRect> expected;
    } cases[] = {
        {"clamped", {{-5, -5, 10, 200}}, {{0, 0, 10, 100}}},
        {"empty or off the canvas", {{5, 5, 5, 9}, {9, 9, 5, 5}, {100, 0, 120, 9}}, {}},
        {"repeated or inside", {{0, 0, 10, 10}, {0, 0, 10, 10}, {2, 2, 4, 4}}, {{0, 0, 10, 10}}},
        {"swallowed", {{2, 2, 4, 4}, {6, 6, 8, 8}, {0, 0, 10, 10}}, {{0, 0, 10, 10}}},
        {"sticking out", {{0, 0, 10, 10}, {5, 2, 15, 8}}, {{0, 0, 10, 10}, {10, 2, 15, 8}}},
        {"corners", {{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}},
        {"joined both ways", {{0, 0, 5, 5}, {5, 0, 10, 5}, {0, 5, 10, 10}}, {{0, 0, 10, 10}}},
    };
    for (const auto& test : cases)
        EXPECT_THAT(Collect(test.added), testing::UnorderedElementsAreArray(test.expected)) << test.what;
}

TEST(DirtyRects, CoverEveryChangedPixelOnceAndNoOther)
{
    std::mt19937 random;
    for (int round = 0; round < 300; ++round)
    {
        // On a coarse grid, many edges coincide.
        const int grid = round % 2 ? 1 : 10;
        const auto pick = [&](int range) { return static_cast<int>(random() % range) / grid * grid; };
        std::vector<GUIRect> added(2 + round % 40);
        // Sizes run from 0 to 49 and origins from -10 to 89, so some rectangles are empty and some
        // cross an edge of the canvas.
        for (GUIRect& rect : added)
            rect = GUIRect{0, 0, pick(50), pick(50)}.Offset(pick(kSide) - 10, pick(kSide) - 10);

        std::vector<int> expected = Coverage(added);
        // Overlapping input still has to be covered once.
        for (int& count : expected)
            count = std::min(count, 1);
        ASSERT_TRUE(Coverage(Collect(added)) == expected) << testing::PrintToString(added);
    }
}

TEST(DirtyRects, FollowAShrinkingCanvas)
{
    DirtyRects dirty;
    dirty.SetCanvasSize(100, 100);
    dirty.Add({10, 10, 90, 20});
    dirty.Add({10, 80, 20, 90});
    dirty.SetCanvasSize(50, 50);
    // The first rectangle is cut at column 50; the second starts at row 80 and disappears.
    EXPECT_THAT(dirty.Take(), testing::ElementsAre(GUIRect{10, 10, 50, 20}));
}

} // namespace
} // namespace ovra
