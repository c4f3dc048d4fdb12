/*
 * Drives a skin with mouse, capture, tick and load calls and checks which hooks it calls, in which
 * order, and what its window receives. LoggingSystem overrides the hooks to append to a log, and a
 * hook's answer decides whether an object keeps the mouse or the press turns into a window drag.
 * The fixture starts each test with a loaded, rendered skin and an empty log. TakeLog empties the
 * log as it reads it, so an expectation covers just the calls since the previous one.
 */
#include "Support/MessageBoxes.h"
#include "Support/TempFolder.h"
#include "TestSkin/TestSkin.h"

#include <gtest/gtest.h>

namespace ovra::test {
namespace {

// Writes down what the engine asks of a vocabulary. Layers named "control" take the mouse; others drag the window.
class LoggingSystem : public GUISystem
{
public:
    LoggingSystem() : GUISystem(nullptr) {}

    std::wstring TakeLog() { return std::exchange(m_log, {}); }
    std::function<void()> onClick = [] {};

private:
    // The result doubles as the hook's answer: true means that the object takes the mouse.
    bool Log(std::wstring_view event, const std::wstring& name)
    {
        m_log.append(event).append(L":" + name + L" ");
        return name.starts_with(L"control");
    }

    void SaveState() override { Log(L"save", GetSkinName()); }
    void LoadState() override { Log(L"load", GetSkinName()); }
    bool OnObjectMouseDown(GUIObject& object) override { return Log(L"down", object.GetName()); }
    bool OnObjectMouseUp(GUIObject& object) override { return Log(L"up", object.GetName()); }
    bool OnObjectMouseMove(GUIObject& object) override { return Log(L"move", object.GetName()); }
    bool OnObjectClick(GUIObject& object) override
    {
        // Runs before the click is logged, so a test can act while the engine is still inside its
        // click handling.
        onClick();
        return Log(L"click", object.GetName());
    }

    std::wstring m_log;
};

class System : public testing::Test
{
protected:
    System()
    {
        // Columns 0 to 9 and 20 to 29 show the back alone, 10 to 19 have the control on top, and
        // 30 to 39 are empty. The coordinates in the tests rely on this.
        document.AddFilledLayer(L"back", {0, 0, 30, 10}, kRed);
        document.AddFilledLayer(L"control", {10, 0, 20, 10}, kGreen);
        skin.LoadFromMemory(document.Write(), L"first.psd");
        skin.Render();
        // Drops the entry made by the load above.
        skin.TakeLog();
    }

    GUIObject& Control() { return *skin.GetObjects().at(1); }

    PSDWriter document{40, 10};
    LoggingSystem skin;
    // Declared after the skin it refers to, so it is destroyed first.
    SkinWindow window{skin, {100, 100, 140, 110}};
};

TEST_F(System, ALoadSavesTheOldStateAndAFailedOneNeverSavesAnEmptySkin)
{
    const TempFolder folder;
    const Bytes bytes = document.Write();
    const auto file = folder.Write("second.psd", std::string{bytes.begin(), bytes.end()});
    ASSERT_TRUE(skin.LoadFromFile(file.wstring()));
    EXPECT_EQ(skin.TakeLog(), L"save:first.psd load:second.psd ");

    // Ten bytes are too few for a document. This failure leaves the current skin in place, while
    // the missing file below empties it.
    EXPECT_FALSE(skin.LoadFromMemory(std::span{bytes}.first(10), L"cut.psd"));
    EXPECT_EQ(skin.GetSkinName(), L"second.psd");
    EXPECT_EQ(skin.GetObjects().size(), 2u);

    EXPECT_FALSE(skin.LoadFromFile((folder / "missing.psd").wstring()));
    // The two failures together log one save and no load.
    EXPECT_EQ(skin.TakeLog(), L"save:second.psd ");
    EXPECT_EQ(skin.GetSkinName(), L"");
    EXPECT_EQ(skin.GetCanvasWidth(), 0);
    EXPECT_FALSE(skin.NeedsRedraw());
}

TEST_F(System, OnlyASystemWithAWindowTellsTheAuthorWhatIsWrong)
{
    // The colour mode is a big-endian 16-bit field at offset 24 of a PSD header, so its low byte
    // is at 25; a value of 4 means CMYK.
    constexpr std::size_t kColourModeByte = 25;
    Bytes cmyk = document.Write();
    cmyk[kColourModeByte] = 4;
    EXPECT_FALSE(GUISystem{nullptr}.LoadFromMemory(cmyk, L"preview"));

    const ExpectedMessageBox box{L"CMYK"};
    EXPECT_FALSE(skin.LoadFromMemory(cmyk, L"real"));
    EXPECT_FALSE(skin.IsBusy());
}

TEST_F(System, APressedObjectHoldsTheMouseUntilItsReleaseAndClick)
{
    EXPECT_TRUE(skin.OnMouseDown(15, 5, MK_LBUTTON));
    EXPECT_EQ(GetCapture(), window.Get());
    // Column 2 is outside the control, yet the move, the release and the click still go to it
    // because it was pressed.
    skin.OnMouseMove(2, 5, MK_LBUTTON);
    EXPECT_TRUE(skin.OnMouseUp(2, 5, 0));
    EXPECT_EQ(skin.TakeLog(), L"down:control move:control up:control click:control ");
    EXPECT_EQ(GetCapture(), nullptr);

    EXPECT_FALSE(skin.OnMouseUp(35, 5, 0));
    EXPECT_EQ(skin.TakeLog(), L"");
}

TEST_F(System, EverythingUnderTheCursorIsHoveredUntilItLeavesTheSkin)
{
    skin.OnMouseMove(15, 5, 0);
    skin.OnMouseMove(15, 5, MK_RBUTTON);
    // Without a button the move goes on past the control to the back; with one held, the control's
    // answer ends the search.
    EXPECT_EQ(skin.TakeLog(), L"move:control move:back move:control ") << "a held button stops at who takes it";

    skin.SetCursorPosition(15, 5);
    // Hovering is worked out in the tick from the stored cursor position.
    Tick(skin);
    EXPECT_TRUE(Control().IsHovered());
    skin.SetCursorPosition(35, 5);
    Tick(skin);
    EXPECT_FALSE(Control().IsHovered());

    GUIRenderer::ShowObject(Control(), false, Fade::AtOnce);
    skin.SetCursorPosition(15, 5);
    // One tick is too short to finish the fade, so an object has to be hoverable while it is still
    // fading in.
    GUIRenderer::ShowObject(Control(), true, Fade::Gradually);
    Tick(skin);
    EXPECT_TRUE(Control().IsHovered()) << "faded in under a still cursor";
}

TEST_F(System, APressThatNobodyTakesDragsTheWindow)
{
    // The back declines the press, but the skin reports it as handled because a drag begins.
    EXPECT_TRUE(skin.OnMouseDown(5, 5, MK_LBUTTON));
    skin.OnMouseMove(12, 8, MK_LBUTTON);
    EXPECT_FALSE(skin.OnMouseDown(15, 5, MK_LBUTTON));
    skin.OnMouseUp(15, 5, 0);
    // The cursor went from (5, 5) to (12, 8), so the window moves by (7, 3). The release at (15,
    // 5) does not move it again.
    EXPECT_EQ(window.GetRect(), (GUIRect{107, 103, 147, 113}));
    EXPECT_EQ(window.TakeMessages(), (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE}));
    // The second press and the release belong to the drag and reach no object.
    EXPECT_EQ(skin.TakeLog(), L"down:back ");

    EXPECT_FALSE(skin.OnMouseDown(35, 5, MK_LBUTTON)) << "on nothing";
    skin.OnMouseMove(0, 0, MK_LBUTTON);
    // Cancelling without a drag must change nothing.
    skin.CancelWindowDrag();
    EXPECT_EQ(window.GetRect(), (GUIRect{107, 103, 147, 113}));
    EXPECT_FALSE(skin.IsDraggingWindow());
}

TEST_F(System, LosingTheMouseEndsAPressOrADrag)
{
    skin.OnMouseDown(15, 5, MK_LBUTTON);
    // Windows reports the lost capture to the window during this call, so the press is over by the
    // next line.
    ReleaseCapture();
    EXPECT_FALSE(Control().IsPressed());
    skin.OnMouseUp(35, 5, 0);
    EXPECT_EQ(skin.TakeLog(), L"down:control ");

    skin.OnMouseDown(5, 5, MK_LBUTTON);
    ReleaseCapture();
    // With the drag ended, this move adds no WM_MOVING between the two messages expected below.
    skin.OnMouseMove(25, 9, 0);
    EXPECT_EQ(window.TakeMessages(), (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
}

TEST_F(System, StaysBusyThroughATickInsideAClick)
{
    bool busy = false;
    skin.onClick = [&] {
        // The nested tick must not clear the busy state of the click around it.
        Tick(skin);
        busy = skin.IsBusy();
    };
    ClickAt(skin, 15, 5);
    EXPECT_TRUE(busy);
    EXPECT_FALSE(skin.IsBusy());
}

} // namespace
} // namespace ovra::test
