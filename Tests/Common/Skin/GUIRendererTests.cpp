/*
 * Draws small layered documents through a GUISystem and compares pixels, hit tests and bounds with
 * values worked out by hand. Layers are added to the document first; Load then serialises them and
 * hands the bytes to the skin, so a later change to the document no longer reaches it. Ticks
 * advance fades, and a render must follow a move before the opaque bounds show it. The drag
 * rectangle is drawn straight onto a DIBSurface, without a skin.
 */
#include "Skin/DragRect.h"
#include "TestSkin/TestSkin.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

class Renderer : public testing::Test
{
protected:
    void Load() { ASSERT_TRUE(skin.LoadFromMemory(document.Write(), L"test.psd")); }
    // Indices follow the order in which the layers were added, bottom first.
    GUIObject& Object(int index) { return *skin.GetObjects().at(index); }

    PSDWriter document{8, 4};
    GUISystem skin{nullptr};
};

TEST_F(Renderer, CompositesFromTheBottomUpWithinTheCanvas)
{
    document.AddFilledLayer(L"under", {-3, -3, 4, 9}, kRed);
    document.AddLayer(L"holed", {2, 0, 5, 1}, {kGreen, 0, kGreen});
    document.AddFilledLayer(L"hidden", {0, 0, 8, 4}, kWhite).visible = false;
    document.AddFilledLayer(L"faint", {7, 0, 20, 1}, kBlue).opacity = 128;
    Load();

    // Column 3 is the hole in the green layer, where the red below shows; the invisible white
    // layer would otherwise have filled columns 5 and 6.
    EXPECT_EQ(SpellRow(skin), "rrgrg..?");
    EXPECT_EQ(RenderPixels(skin)[0], MakePixel(253, 0, 0, 254));
    // An opacity of 128 gives a weight of 128 * 255 / 256 = 127, and blue becomes 255 * 127 / 256
    // = 126, both rounded down.
    EXPECT_EQ(RenderPixels(skin)[7], MakePixel(0, 0, 126, 127));

    EXPECT_EQ(skin.ObjectAt(2, 0), &Object(1));
    EXPECT_EQ(skin.ObjectAt(3, 0), &Object(0)) << "through the hole";
    EXPECT_EQ(skin.ObjectAt(5, 0), nullptr);
}

TEST_F(Renderer, AFadeTakesAQuarterOfASecondAndThenDrawsNothing)
{
    document.AddFilledLayer(L"layer", {0, 0, 8, 4}, kRed);
    Load();
    GUIObject& layer = Object(0);

    layer.SetOpacity(0.45f, Fade::Gradually);
    // Five ticks go from 1 to 0.5, or 0.1 a tick. A sixth full step would end at 0.4, below the
    // target of 0.45.
    Tick(skin, 5);
    EXPECT_NEAR(layer.GetOpacity(), 0.5f, 0.001f);
    Tick(skin);
    EXPECT_EQ(layer.GetOpacity(), 0.45f) << "never past the target";
    skin.Render();
    Tick(skin);
    EXPECT_FALSE(skin.NeedsRedraw());

    GUIRenderer::ShowObject(layer, false, Fade::Gradually);
    EXPECT_EQ(skin.ObjectAt(1, 1), nullptr) << "deaf while it fades";
    Settle(skin);
    EXPECT_FALSE(layer.IsShown());
    // Being deaf during the fade must not stay behind as a disabled state.
    EXPECT_FALSE(layer.IsDisabled());
    EXPECT_EQ(SpellRow(skin), "........");

    // The hold outranks Show, so the layer stays invisible even after the fade has had time to
    // finish.
    layer.SetHoldHidden(true);
    layer.Show(true);
    Settle(skin);
    EXPECT_FALSE(layer.IsVisible());
}

TEST_F(Renderer, AStretchedPictureRepeatsFromTheCornerOfTheCanvas)
{
    document.AddLayer(L"tile", {1, 0, 3, 1}, {kRed, kGreen});
    Load();
    EXPECT_EQ(SpellRow(skin), ".rg.....");

    Object(0).SetBounds({1, 0, 7, 2});
    // A stretched picture takes its column from the canvas: column 1 is 1 % 2 = 1, the green
    // pixel. At its natural size the same layer starts with red.
    EXPECT_EQ(SpellRow(skin), ".grgrgr.");
    EXPECT_EQ(SpellRow(skin, 1), ".grgrgr.");
    EXPECT_NE(skin.ObjectAt(6, 1), nullptr);

    Object(0).SetBounds({1, 0, 4, 1});
    EXPECT_EQ(SpellRow(skin), ".grg....");
    EXPECT_EQ(SpellRow(skin, 1), "........");
}

TEST_F(Renderer, ResizingTheCanvasKeepsItsPixelsAndPaintsWhatIsNew)
{
    document.AddFilledLayer(L"wide", {6, 0, 10, 6}, kRed);
    Load();
    skin.Render();

    // A size of zero is refused as a whole, so the width stays 8.
    skin.ResizeCanvas(0, 10);
    EXPECT_EQ(skin.GetCanvasWidth(), 8);
    skin.ResizeCanvas(11, 7);
    // Index 11 + 6 is column 6 of the second row at the new width of 11: old rows have to be moved
    // to the new stride, not just kept in place.
    EXPECT_EQ(AlphaOf(skin.GetBackBuffer().GetPixels()[11 + 6]), 254u) << "before any repaint";
    EXPECT_EQ(SpellRow(skin, 0), "......rrrr.");
    EXPECT_EQ(SpellRow(skin, 5), "......rrrr.");
    EXPECT_EQ(skin.GetDocumentWidth(), 8);

    // Leaves a repaint pending that reaches beyond the canvas about to shrink to 7 by 1.
    Object(0).Invalidate();
    skin.ResizeCanvas(7, 1);
    EXPECT_EQ(SpellRow(skin), "......r");
}

TEST_F(Renderer, TheOpaqueBoundsGrowWithRepaintsAndShrinkWhenMeasured)
{
    document.AddFilledLayer(L"dot", {2, 1, 4, 2}, kRed);
    Load();
    skin.Render();
    skin.UpdateOpaqueBounds();
    // Right and bottom are the last opaque pixels here, not one past them: the layer {2, 1, 4, 2}
    // gives {2, 1, 3, 1}.
    EXPECT_EQ(skin.GetOpaqueBounds(), (GUIRect{2, 1, 3, 1}));
    EXPECT_EQ(skin.GetWindowBounds(), skin.GetOpaqueBounds());

    Object(0).MoveBy(3, 2);
    skin.Render();
    // Rendering merges the old and new places, since finding out that the old one is now empty
    // takes a measurement.
    EXPECT_EQ(skin.GetOpaqueBounds(), (GUIRect{2, 1, 6, 3}));
    skin.UpdateOpaqueBounds();
    EXPECT_EQ(skin.GetOpaqueBounds(), (GUIRect{5, 3, 6, 3}));

    Object(0).SetShown(false);
    skin.Render();
    skin.UpdateOpaqueBounds();
    // With nothing opaque the bounds are inside out: left and top at the canvas size, right and
    // bottom at zero.
    EXPECT_EQ(skin.GetOpaqueBounds(), (GUIRect{8, 4, 0, 0}));
}

TEST_F(Renderer, ABitmapIsOnWhiteFromTheBottomUpAndLeavesTheSkinAlone)
{
    document.AddFilledLayer(L"top row", {0, 0, 3, 1}, kRed);
    Load();
    const std::vector<Pixel> before = RenderPixels(skin);

    const RenderedBitmap whole = skin.RenderToBitmap();
    BITMAP info{};
    ASSERT_TRUE(GetObjectW(whole.bitmap.get(), sizeof(info), &info));
    const auto* pixels = static_cast<const Pixel*>(info.bmBits);
    EXPECT_EQ(pixels[0], kWhite);
    // The top row comes last in memory, at row 3 of 4. Red that is one short of opaque lets a
    // trace of white through, hence a limit rather than zero.
    EXPECT_LT(GreenOf(pixels[3 * 8]), 8u);
    EXPECT_EQ(AlphaOf(pixels[3 * 8]), 255u);
    EXPECT_EQ(RenderPixels(skin), before);

    const RenderedBitmap part = skin.RenderToBitmap(&Object(0));
    EXPECT_EQ(std::pair(part.width, part.height), std::pair(3, 1));
}

TEST(DragRect, LeavesNoTraceOnceErased)
{
    DIBSurface surface;
    ASSERT_TRUE(surface.Create(40, 40));
    const auto marked = [&] {
        // GDI may batch its drawing, so it is flushed before the memory is read directly.
        GdiFlush();
        return std::ranges::count_if(surface.GetPixels(), [](Pixel pixel) { return (pixel & ~kAlphaMask) != 0; });
    };

    DrawDragRect(surface.GetDC(), {0, 0, 20, 20}, {});
    // Half the pixels of a frame three pixels thick are marked: (400 - 196) / 2 = 102.
    EXPECT_EQ(marked(), (20 * 20 - 14 * 14) / 2);
    // The last argument is the rectangle drawn before; passing it takes the old frame away in the
    // same call.
    DrawDragRect(surface.GetDC(), {0, 0, 30, 20}, {0, 0, 20, 20});
    EXPECT_EQ(marked(), (30 * 20 - 24 * 14) / 2);
    DrawDragRect(surface.GetDC(), {}, {0, 0, 30, 20});
    EXPECT_EQ(marked(), 0);
}

} // namespace
} // namespace ovra::test
