/*
 * Times 300 rectangles of 16 by 16, scattered over a 500 by 200 canvas and then taken back.
 */
#include "Bench/Report.h"
#include "Skin/Raster/DirtyRects.h"

#include <gtest/gtest.h>

#include <random>

namespace ovra {
namespace {

TEST(SkinRasterBench, MergesHundredsOfDirtyRectangles)
{
    DirtyRects dirty;
    dirty.SetCanvasSize(500, 200);
    const double seconds = bench::BestSeconds(20, [&] {
        // Made in each run with its default seed, so all runs get the same rectangles.
        std::minstd_rand random;
        for (int i = 0; i < 300; ++i)
            dirty.Add(GUIRect{0, 0, 16, 16}.Offset(random() % 500, random() % 200));
        EXPECT_FALSE(dirty.Take().empty());
    });
    bench::Report("Skin: split and merge 300 dirty rectangles", seconds * 1000, "ms");
}

} // namespace
} // namespace ovra
