/*
 * Checks how a picture is fitted into a square preview cell and in which order a background worker
 * fills a list of them. The cell tests compare exact positions and averaged colours. The worker
 * tests supply their own preview function and completion callback, which share atomic counters
 * with the test, and wait on those before looking at results.
 */
#include "SkinFiles/Previews/PreviewWorker.h"

#include "Support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>

namespace ovra {
namespace {

Pixel PixelAt(const PreviewCell& cell, int x, int y)
{
    // Cells are stored bottom row first, three bytes a pixel, in the order blue, green, red.
    const std::uint8_t* bytes = &cell.bytes.at(((PreviewCell::kSide - 1 - y) * PreviewCell::kSide + x) * 3);
    return MakePixel(bytes[2], bytes[1], bytes[0]);
}

TEST(PreviewCell, APictureIsCentredAndOnlyEverShrunk)
{
    EXPECT_EQ(FitPreview(300, 150), (GUIRect{0, 32, 128, 96}));
    EXPECT_EQ(FitPreview(100, 400), (GUIRect{48, 0, 80, 128}));
    EXPECT_EQ(FitPreview(500, 500), (GUIRect{0, 0, 128, 128}));
    // Smaller than the cell, so it keeps its size and is centred: (128 - 100) / 2 = 14 and (128 -
    // 50) / 2 = 39.
    EXPECT_EQ(FitPreview(100, 50), (GUIRect{14, 39, 114, 89}));
    // The scaled height would be 128 / 8192 of a pixel; it is kept at one row so that the picture
    // does not vanish.
    EXPECT_EQ(FitPreview(8192, 1), (GUIRect{0, 64, 128, 65}));
}

TEST(PreviewCell, ShrinkingAveragesAndKeepsThePictureUpright)
{
    constexpr Pixel kPaper = MakePixel(1, 2, 3);
    std::vector<Pixel> pixels(256 * 4, MakePixel(0, 0, 90));
    for (int x = 0; x < 2 * 256; ++x) // the upper half is striped
        pixels[x] = MakePixel(x % 2 ? 200 : 0, 0, 0);

    // 256 by 4 shrinks to 128 by 2, which lands on rows 63 and 64. Stripes of 0 and 200 average to
    // 100, and paper fills the rows around them.
    const PreviewCell cell = MakePreviewCell(pixels, 256, 4, kPaper);
    ASSERT_EQ(cell.bytes.size(), PreviewCell::kByteCount);
    EXPECT_EQ(PixelAt(cell, 5, 62), kPaper);
    EXPECT_EQ(PixelAt(cell, 0, 63), MakePixel(100, 0, 0));
    EXPECT_EQ(PixelAt(cell, 127, 64), MakePixel(0, 0, 90));
    EXPECT_EQ(PixelAt(cell, 5, 65), kPaper);
}

TEST(PreviewWorker, ServesTheVisiblePageThenTheCacheThenTheRest)
{
    std::atomic<int> finished = 0;
    const auto getPreview = [](const std::wstring& name, PreviewSource source) {
        const bool found = name != L"broken" && (name == L"cached" || source == PreviewSource::CacheOrRender);
        return found ? std::optional{PreviewCell{}} : std::nullopt;
    };
    // The visible range starts at index 3 and its end, 9, lies beyond the four names. The counter
    // and the function are declared first, so they outlive the worker that uses them.
    PreviewWorker worker{{{L"broken", L"first", L"cached", L"visible"}, 3, 9, getPreview, [&] { ++finished; }}};
    ASSERT_TRUE(test::WaitUntil([&] { return finished == 3; }));

    std::vector<std::size_t> order;
    for (const PreviewWorker::Finished& picture : worker.TakeFinished())
        order.push_back(picture.index);
    // Index 3 is visible and is rendered first, 2 comes from the cache, and 1 is rendered last.
    // The broken skin leaves no entry.
    EXPECT_EQ(order, (std::vector<std::size_t>{3, 2, 1}));
    EXPECT_TRUE(worker.TakeFinished().empty());
}

TEST(PreviewWorker, StopsBetweenTwoPictures)
{
    constexpr int kSkins = 1000;
    std::atomic<int> begun = 0, ended = 0;
    const auto slowPreview = [&](const std::wstring&, PreviewSource) {
        ++begun;
        std::this_thread::sleep_for(std::chrono::milliseconds{20});
        return PreviewCell{};
    };
    {
        const PreviewWorker worker{{std::vector<std::wstring>(kSkins), 0, 0, slowPreview, [&] { ++ended; }}};
        ASSERT_TRUE(test::WaitUntil([&] { return begun > 0; }));
    }
    // Leaving the scope destroys the worker, which must finish the picture in hand and start no
    // other. All 1000 would take 20 seconds.
    EXPECT_EQ(begun, ended);
    EXPECT_LT(begun, kSkins);
}

} // namespace
} // namespace ovra
