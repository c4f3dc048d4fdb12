/*
 * Tests what a whole skin does with its layers: which one takes a click, which are visible, and
 * what is kept in a state file. Clicks, ticks and indicator states go in, and the row of pixels or
 * the commands come out. Unload writes the state that a later Load with the same path reads.
 */
#include "EngineFixture.h"

#include "Support/TempFolder.h"

namespace ovra::v4::test {
namespace {

TEST_F(PrismEngine, ClicksFallThroughWhatIsTransparentPassiveOrHidden)
{
    PSDWriter& document = Begin(5);
    Add(L"play", 1, 4, kRed);
    document.AddLayer(L"pause", {1, 0, 3, 1}, {0, kGreen});
    Add(L"stop passthrough", 3, 4, kBlue);
    Add(L"next", 0, 5).visible = false;
    Add(L"snaprectangle", 0, 5);
    Load();
    EXPECT_EQ(Row(), ".rgb.");

    // Nothing is sent at 0 and 4, where only the hidden "next" lies. At 1 the click falls through
    // the clear pixel of pause, and at 3 through the passthrough layer, to play both times.
    for (int x = 0; x < 5; ++x)
        Click(x);
    EXPECT_EQ(TakeCommands(), (Words{"core/core-player/ play", "core/core-player/ pause", "core/core-player/ play"}));

    skin.UpdateSnapBounds();
    EXPECT_EQ(skin.GetSnapBounds(), (GUIRect{1, 0, 3, 0}));
    Settle();
    // Update without the Render of Tick, to see whether an idle step asks for a repaint.
    skin.Update(kTick);
    EXPECT_FALSE(skin.IsDirty());
}

TEST_F(PrismEngine, LayersAreSwitchedInTurn)
{
    Begin(4);
    Add(L"id(a)", 0, 1, kRed);
    Add(L"id(b)", 1, 2, kGreen).visible = false;
    Add(L"button id(c)", 2, 3, kBlue).visible = false;
    Add(L"aclaswch modify(a,b,c,nobody)", 3, 4);
    Load();
    // The name that no layer has takes a turn like the others: after c nothing is visible, and the
    // fourth click comes back to a.
    for (const char* row : {".g.w", "..bw", "...w", "r..w"})
    {
        Click(3);
        Settle();
        EXPECT_EQ(Row(), row);
    }
}

TEST_F(PrismEngine, IndicatorsFollowThePlayerAndTheWindow)
{
    Begin(3);
    Add(L"indi_play indi_pause", 0, 1);
    Add(L"indi_inactive indi_pause", 1, 2);
    Add(L"pause indi_play", 2, 3);
    Add(L"pause_over", 2, 3, kGreen);
    Load();

    const auto rowWhen = [&](IndicatorStates states, bool active) {
        skin.SetIndicatorStates(states);
        skin.SetWindowActive(active);
        Tick(25);
        return Row();
    };
    EXPECT_EQ(rowWhen({.stopped = true}, false), ".w.");
    // indi_inactive outweighs indi_pause: the second layer stays hidden in an active window even
    // when paused.
    EXPECT_EQ(rowWhen({.paused = true}, true), "w..");
    EXPECT_EQ(rowWhen({.playing = true}, true), "w.w");
}

TEST_F(PrismEngine, MarkedObjectsComeBackAsTheyWereLeft)
{
    const TempFolder folder;
    const std::filesystem::path state = folder / "States/a.psd.ost";
    Begin(5);
    Add(L"id(a) svst", 0, 1);
    Add(L"id(a)", 1, 2);
    AddAnimation(L"animation animtype(1) svst", 2);
    AddAnimation(L"animation animtype(1) svst id(a)", 3);
    Add(L"aclahide modify(a)", 4, 5);
    Load(state);
    Settle();
    Click(4);
    Settle();
    ASSERT_EQ(Row(), "..b.w");

    skin.Unload();
    skin.SaveState(); // of no skin
    Load(state);
    // The unmarked layer in column 1 is visible again. The marked ones stay hidden, and the
    // animation stands on its last frame without a tick.
    EXPECT_EQ(Row(), ".wb.w");

    Begin(1);
    Load(state);
    skin.Unload();
    EXPECT_FALSE(exists(state)) << "nothing is marked any more";

    // The length is given because the text holds zero bytes. A file of version 6 is not read, and
    // must not be overwritten or removed either.
    const std::string newer{"OSVC\6\0\0\0\0\0\0\0", 12};
    WriteBytes(state, newer);
    Load(state);
    skin.Unload();
    EXPECT_EQ(ReadBytes(state), newer);
}

} // namespace
} // namespace ovra::v4::test
