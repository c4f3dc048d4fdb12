/*
 * Builds a layered document in memory, then times loading it, redrawing it whole, and frames with
 * and without moving text. The stages share one skin and depend on their order: the state is set
 * and settled before the redraw, and the long text comes last, because it would cause repaints in
 * the frames that must have none.
 */
#include "Bench/Report.h"
#include "Skin/Document/PSDWriter.h"
#include "SkinVocabulary/PrismGUISystem.h"

#include <gtest/gtest.h>

namespace ovra {
namespace {

constexpr GUIRect kCanvas{0, 0, 500, 200};

// Fills the rectangle row by row, leaving out its right and bottom edges. On this canvas the first
// three values stay within a byte, at most 249, 199 and 232, and the fourth runs from 192 to 255.
void AddShaded(PSDWriter& document, std::wstring name, const GUIRect& rect)
{
    std::vector<Pixel> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
    {
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(MakePixel(x / 2, y, (x + y) / 3, 255 - x % 64));
    }
    document.AddLayer(std::move(name), rect, std::move(pixels));
}

// 101 layers: a shadow, a body and a display, sixteen buttons, ten sliders, eight texts and twenty-two indicators.
Bytes MakeOrdinarySkin()
{
    PSDWriter document{kCanvas.right, kCanvas.bottom};
    AddShaded(document, L"shadow", kCanvas);
    AddShaded(document, L"body moveable", {8, 8, 492, 192});
    AddShaded(document, L"display moveable", {20, 20, 480, 100});
    for (int n = 0; n < 16; ++n)
    {
        // The three layers of a button share one rectangle. Buttons stand 30 apart, so the
        // sixteenth spans 460 to 488 and still lies on the body.
        for (const wchar_t* name : {L"next_down", L"next tt(Skip)", L"next_over"})
            AddShaded(document, name, GUIRect{10, 155, 38, 185}.Offset(n * 30, 0));
    }
    for (int n = 0; n < 10; ++n)
    {
        AddShaded(document, L"eq1khzbt", GUIRect{20, 105, 30, 150}.Offset(n * 45, 0));
        AddShaded(document, L"sliderbit", GUIRect{18, 105, 32, 115}.Offset(n * 45, 0));
    }
    // Two columns of four rows: n = 5 moves by 230 and 32, to the second column of the third row.
    for (int n = 0; n < 8; ++n)
        AddShaded(document, L"track fn(Arial) fs(12)", GUIRect{25, 22, 245, 38}.Offset(n % 2 * 230, n / 2 * 16));
    for (int n = 0; n < 22; ++n)
        AddShaded(document, n % 2 ? L"indi_play" : L"indi_stop", GUIRect{25, 86, 41, 98}.Offset(n * 20, 0));
    return document.Write();
}

double BestMilliseconds(const std::function<void()>& work)
{
    return 1000 * bench::BestSeconds(50, work);
}

TEST(Skin, OfOrdinaryMake)
{
    const Bytes bytes = MakeOrdinarySkin();
    PrismGUISystem skin;
    // Every run loads into the same skin, and the last load is the one that the stages below use.
    bench::ReportAtMost("Skin: load 500 x 200, 101 layers",
                        BestMilliseconds([&] { ASSERT_TRUE(skin.LoadFromMemory(bytes, L"bench.psd")); }), 20, "ms");

    skin.SetIndicatorStates({.playing = true});
    skin.SetTrackInfo({.displayText = L"Artist - Title"});
    skin.Update(1);
    const auto redraw = [&] {
        // Marks the whole canvas as changed, since a frame without changes is expected to repaint
        // nothing.
        skin.AddDirtyRect(kCanvas);
        skin.Render();
    };
    bench::ReportAtMost("Skin: redraw everything", BestMilliseconds(redraw), 1, "ms");

    const auto frame = [&] {
        skin.Update(0.025f);
        skin.Render();
    };
    // Taken before the timing, so the difference covers all fifty runs and not just the best one.
    const unsigned repaints = skin.GetRepaintCount();
    bench::Report("Skin: a frame in which nothing changes", BestMilliseconds(frame), "ms");
    bench::ReportAtMost("Skin: repaints in such frames", skin.GetRepaintCount() - repaints, 0, "repaints");

    // Sixty wide letters overrun text fields that are 220 pixels wide, which sets all eight
    // scrolling.
    skin.SetTrackInfo({.displayText = std::wstring(60, L'W')});
    skin.Update(1);
    bench::Report("Skin: a frame with eight scrolling texts", BestMilliseconds(frame), "ms");
}

} // namespace
} // namespace ovra
