/*
 * Draws sliders on tiny canvases, with the fake host answering for the player, and compares the
 * drawn pixels, spelt as one letter per column, with the value. Mouse input goes the other way:
 * presses and moves become actions, whose values are recorded from the host. Load takes the layers
 * added so far and leaves an empty document, so one test can go through several skins while the
 * host keeps its answers.
 */
#include "SkinFixture.h"

namespace ovra::test {
namespace {

class Slider : public SkinFixture
{
protected:
    Slider() : SkinFixture(20, 1) {}

    // A red bar across the canvas with a green knob.
    void AddSlider(std::wstring name)
    {
        Add(std::move(name), 0, 20, kRed);
        Add(L"sliderbit", 0, 3, kGreen);
    }

    // Presses in column 10 first, so a drag gives two values; the button is still down on return.
    void DragTo(int x, unsigned keys = 0)
    {
        skin.OnMouseDown(10, 0, keys | MK_LBUTTON);
        skin.OnMouseMove(x, 0, keys | MK_LBUTTON);
    }
};

TEST_F(Slider, FillsItsBarAndPlacesItsKnobInEveryDirection)
{
    // A volume of 0.25 on 20 columns is column 5, and the knob of three is centred there, on 4 to
    // 6. From the right it is column 15. With "animation" the bar stays whole.
    host.Answer(msg::kGetVolume, 0.25f);
    AddSlider(L"volumelr");
    Load();
    EXPECT_EQ(Row(), "rrrrggg.............");
    AddSlider(L"volumelr volumerl");
    Load();
    EXPECT_EQ(Row(), "..............gggrrr");
    AddSlider(L"volumelr animation");
    Load();
    EXPECT_EQ(Row(), "rrrrgggrrrrrrrrrrrrr");

    for (const auto& [name, expected] : {std::pair{L"volumetb", "rrr....."}, {L"volumebt", "......rr"}})
    {
        // Load leaves a document of 20 by 1 behind, so the upright canvas is made anew for each
        // name.
        document = {1, 8};
        document.AddFilledLayer(name, {0, 0, 1, 8}, kRed);
        Load();
        std::string column;
        for (int y = 0; y < 8; ++y)
            column += Row(y);
        EXPECT_EQ(column, expected) << "the bottom edge of the clip is drawn too";
    }
}

TEST_F(Slider, ShowsEachValueOfThePlayerAndAsksNothingWhileHidden)
{
    EqualizerState equalizer{.bands = {0, 0, 0, 80}};
    KeepEqualizer(equalizer);
    SetTrackTimes(30'000, 100'000);
    host.Answer(msg::kGetBalance, 0.5f);
    host.Answer(msg::kGetLevelLeft, 7.0f);
    host.Answer(msg::kGetLevelRight, -0.25f);
    host.Answer(msg::kGetNetPctBuffered, 10);
    host.On(msg::GetLevelBassMidTreble::kAction,
            [](const ComponentMessage& message) { message.Answer(msg::GetLevelBassMidTreble::kMid, 0.5f); });

    // The column that a value ends on is drawn too: 30 of 100 seconds is 6 + 1, and a balance of
    // 0.5 between -1 and 1 is 15 + 1. A level of 7 is cut to the full bar, and -0.25 counts by its
    // size, 5 + 1. The unanswered bass draws nothing.
    const std::pair<const wchar_t*, int> kBarLengths[] = {
        {L"eq256hzlr", 17}, {L"progresslr", 7},  {L"balancelr", 16},    {L"lvumeterlr", 20},
        {L"rvumeterlr", 6}, {L"netbufferlr", 3}, {L"vumetermidlr", 11}, {L"vumeterbasslr", 0},
    };
    for (const auto& [name, length] : kBarLengths)
    {
        Add(name, 0, 20, kRed);
        Load();
        EXPECT_EQ(std::ranges::count(Row(), 'r'), length) << testing::PrintToString(name);
    }

    Add(L"volumelr", 0, 20).visible = false;
    Load();
    Settle(skin);
    EXPECT_EQ(host.Count(msg::kGetVolume), 0);
}

TEST_F(Slider, ADragSendsItsValue)
{
    std::vector<float> values;
    Record(msg::kSetVolume, values);
    Record(msg::kSetBalance, values);
    for (const wchar_t* name : {L"volumelr", L"volumerl", L"balancelr", L"volumelr readonly", L"lvumeterlr"})
    {
        Add(L"back", 0, 20);
        Add(name, 0, 20);
        Load();
        DragTo(15);
        skin.OnMouseMove(99, 0, MK_LBUTTON);
        skin.OnMouseUp(99, 0, 0);
    }
    // Columns 10, 15 and 99 give three values a slider, the last one held at the end of the bar.
    // The readonly slider and the level meter send none.
    EXPECT_EQ(values, (std::vector<float>{0.5f, 0.75f, 1, 0.5f, 0.25f, 0, 0, 0.5f, 1}));

    document = {100, 1};
    Add(L"balancerl", 0, 100);
    Load();
    ClickAt(skin, 54);
    EXPECT_EQ(values.back(), 0) << "snapped to the centre";

    EqualizerState equalizer{.bands = {1, 2, 3}, .enabled = true};
    KeepEqualizer(equalizer);
    Add(L"eq64hzlr", 0, 8);
    Load();
    ClickAt(skin, 3);
    // Column 3 of 8 is 37.5 of 100, rounded to 38. The action carries the whole state, so the
    // other bands must be sent back unchanged.
    EXPECT_EQ(equalizer.bands, (EqualizerBands{1, 38, 3}));
    EXPECT_TRUE(equalizer.enabled);
}

TEST_F(Slider, WithShiftASeekWaitsForTheRelease)
{
    const SkinWindow window{skin, {0, 0, 20, 1}};
    std::vector<unsigned> seeks;
    std::vector<unsigned> shown;
    Record(msg::kSetTime, seeks);
    Record(msg::kShowSeekStatus, shown);
    AddSlider(L"progresslr");
    Load();
    ClickAt(skin, 10);
    EXPECT_TRUE(shown.empty()) << "nothing is loaded";

    SetTrackTimes(0, 200'000);
    // The press and the move each show a time, 100 and 150 of 200 seconds, and the knob follows
    // although the player is still at 0.
    DragTo(15, MK_SHIFT);
    EXPECT_EQ(SettledRow(), "rrrrrrrrrrrrrrggg...");
    EXPECT_EQ(shown, (std::vector<unsigned>{100'000, 150'000}));
    EXPECT_TRUE(seeks.empty());
    skin.OnMouseUp(15, 0, MK_SHIFT);
    EXPECT_EQ(seeks, std::vector<unsigned>{150'000});

    DragTo(5, MK_SHIFT);
    ReleaseCapture();
    EXPECT_EQ(SettledRow(), "gg..................") << "abandoned with the mouse";
    EXPECT_EQ(seeks.size(), 1u);
}

TEST_F(Slider, TheKnobGoesWhenThereIsNothingToMark)
{
    SetTrackTimes(1, 2);
    AddSlider(L"progresslr indi_cd not");
    Load();
    const auto hasKnob = [&] { return SettledRow().find('g') != std::string::npos; };
    EXPECT_TRUE(hasKnob());
    skin.SetIndicatorStates({.stopped = true});
    EXPECT_FALSE(hasKnob());
    skin.SetIndicatorStates({.cdTrack = true});
    EXPECT_EQ(SettledRow(), std::string(20, '.'));
    skin.SetIndicatorStates({});
    EXPECT_TRUE(hasKnob());
    host.Answer(msg::kGetIcyStream, true);
    EXPECT_FALSE(hasKnob());

    AddSlider(L"pl_scrolllr");
    Load();
    EXPECT_FALSE(hasKnob());
    Find<GUISlider>(L"pl_scrolllr").SetValue(0.5f);
    EXPECT_EQ(SettledRow(), "rrrrrrrrrggg........");
}

TEST_F(Slider, AWiderOverLookStaysAroundItsKnob)
{
    Add(L"volumelr", 0, 20, MakePixel(0, 0, 0, 1));
    Add(L"sliderbit", 1, 4, kGreen);
    document.AddLayer(L"sliderbit_over", {0, 0, 5, 1}, {kBlue, 0, 0, 0, kBlue});
    host.Answer(msg::kGetVolume, 0.5f);
    Load();

    Settle(skin);
    skin.SetCursorPosition(10, 0);
    skin.OnMouseMove(10, 0, 0);
    EXPECT_EQ(SettledRow(), "........bgggb.......");
}

TEST_F(Slider, TellsItsWindowOfAScrollAndSnapsToRowsOnRequest)
{
    // The hook turns the 0.75 of column 15 into 1. Without snapvalue the bar follows the mouse, 15
    // + 1 columns, until the release; with it the hook's value shows during the drag.
    skin.SetHooks({.sliderChanged = [](GUISlider& slider) { slider.SetValue(slider.GetValue() > 0.6f ? 1 : 0); }});
    for (const auto& [name, length] : {std::pair{L"pl_scrolllr", 16}, {L"pl_scrolllr snapvalue", 20}})
    {
        Add(name, 0, 20, kRed);
        Load();
        DragTo(15);
        EXPECT_EQ(std::ranges::count(SettledRow(), 'r'), length);
        skin.OnMouseUp(15, 0, 0);
        EXPECT_EQ(std::ranges::count(SettledRow(), 'r'), 20);
    }
}

TEST_F(Slider, DrivesWhatItIsLinkedTo)
{
    Add(L"glow link(a)", 0, 1);
    AddAnimation(L"animation link(a)", 0, 5);
    Add(L"animframelr link(a)", 5, 15);
    Add(L"translr link(a)", 15, 20);
    Load();

    // Column 10 is the middle of animframelr, which is frame 2 of 0 to 4. Column 15 is the start
    // of translr, a value of 0, yet the opacity stops at 0.001.
    ClickAt(skin, 10);
    ClickAt(skin, 15);
    Settle(skin);
    EXPECT_EQ(Find<GUIAnimation>(L"animation").GetCurrentFrame(), 2) << "and paused there";
    EXPECT_EQ(Find(L"glow").GetOpacity(), 0.001f);
}

TEST_F(Slider, OfNoLengthIgnoresDrags)
{
    AddSlider(L"volumelr");
    Load();
    // Left and right are both 10, so there is no length to measure a position against. The hit
    // test below matters because a press that missed the slider would also send nothing.
    Find(L"volumelr").SetBounds({10, 0, 10, 1});
    Tick(skin);
    ASSERT_EQ(skin.ObjectAt(10, 0), &Find(L"volumelr")) << "by its knob";
    DragTo(11);
    EXPECT_EQ(host.Count(msg::kSetVolume), 0);
}

} // namespace
} // namespace ovra::test
