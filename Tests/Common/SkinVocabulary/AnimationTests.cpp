/*
 * Plays small animations in a skin twelve pixels wide and one high, and reads the frame that shows
 * from the column of the white pixel. A test adds layers to a document, has Load turn them into
 * the skin, then moves time on with Tick and compares the rendered row with a string. Load also
 * starts the next document, which is why the loops can add their layers afresh on each pass. Later
 * tests drive the animations from outside: by player values, clicks, song changes, messages from a
 * second skin and actions on the frames themselves.
 */
#include "SkinFixture.h"

namespace ovra::test {
namespace {

class Animation : public SkinFixture
{
protected:
    Animation() : SkinFixture(12, 1) {}

    // The frame that is seen now, or '-' for none; then lets the default delay pass, `steps` times over.
    std::string Watch(int steps)
    {
        std::string frames;
        for (int step = 0; step < steps; ++step)
        {
            // Frames have their column as their number. The search ends at column 9 so that a
            // frame fits in one digit, and so that the white button in columns 10 and 11 of the
            // click test is not taken for a frame.
            const std::size_t column = Row().substr(0, 10).find('w');
            frames += column == std::string::npos ? '-' : static_cast<char>('0' + column);
            Tick(skin, 4);
        }
        return frames;
    }
};

TEST_F(Animation, PlaysAsItsNameSays)
{
    struct Case
    {
        const wchar_t* name;
        const char* frames;
        std::map<int, std::wstring> frameNames = {};
    };
    // Each character is one look, four ticks after the one before. With delay(10) a frame is seen
    // in two looks, hence "00112200"; frame delay(15) on frame 1 alone holds that frame for three,
    // hence "01112011". An animation of type 2 shows nothing after its last frame, while type 1
    // stays on it.
    const Case kCases[] = {
        {L"animation", "01201201"},
        {L"animation direction(1)", "21021021"},
        {L"animation animtype(1)", "01222222"},
        {L"animation animtype(2)", "012-----"},
        {L"animation paused", "11111111", {{1, L"startframe"}}},
        {L"animation delay(10)", "00112200"},
        {L"animation", "01112011", {{1, L"frame delay(15)"}}},
        {L"animation animtype(99)", "00000000"},
    };
    for (const Case& test : kCases)
    {
        AddAnimation(test.name, 0, 3, test.frameNames);
        Load();
        EXPECT_EQ(Watch(8), test.frames) << testing::PrintToString(test.name);
    }
}

TEST_F(Animation, WaitsForItsCrossFade)
{
    AddAnimation(L"animation fadebetween", 0, 3);
    Load();
    // Four ticks make the next frame due and eight more fall inside the cross-fade, so both
    // columns are partly opaque. Three ticks later only frame 1 is left: the delay does not run on
    // during the fade, or the animation would be past that frame by tick 15.
    Tick(skin, 4 + 8);
    EXPECT_EQ(Row(), "??..........");
    Tick(skin, 3);
    EXPECT_EQ(Row(), ".w..........");

    Tick(skin, 3);
    Find(L"animation").SetOpacity(0, Fade::Gradually);
    EXPECT_EQ(SettledRow(), "............") << "faded out as a frame was fading in";
}

TEST_F(Animation, StaysAwayOnceItHasFadedOut)
{
    // A frame is due in every tick, the last one of the fade too.
    AddAnimation(L"animation delay(1) indi_play not", 0, 3);
    Load();
    // Playing makes "indi_play not" false, so the animation fades out while its frames go on
    // falling due. A frame change at the end of the fade must neither bring it back nor leave
    // anything to redraw.
    skin.SetIndicatorStates({.playing = true});
    Settle(skin);
    EXPECT_EQ(Row(), "............");
    Settle(skin);
    EXPECT_FALSE(skin.NeedsRedraw());
}

TEST_F(Animation, FollowsAValueOfThePlayer)
{
    host.Answer(msg::kGetVolume, 0.55f);
    host.Answer(msg::kGetNetPctBuffered, 70);
    host.Answer(msg::kGetLevelLeft, 3.0f);
    SetTrackTimes(25, 100);
    // The ten frames are numbered 0 to 9, and direction(1) counts from the other end: the value
    // that gives frame 4 gives 9 - 4 = 5. If no frame is white, find returns npos, which equals
    // none of the expected numbers.
    const std::pair<const wchar_t*, int> kCases[] = {
        {L"animation animtype(6)", 4}, {L"animation animtype(6) direction(1)", 5},
        {L"animation animtype(5)", 7}, {L"animation animtype(3)", 9},
        {L"animation animtype(7)", 2}, {L"animation animtype(8)", 4},
    };
    for (const auto& [name, frame] : kCases)
    {
        AddAnimation(name, 0, 10);
        Load();
        EXPECT_EQ(Row().find('w'), frame) << testing::PrintToString(name);
    }
}

TEST_F(Animation, ObeysClickActions)
{
    const std::pair<const wchar_t*, const char*> kCases[] = {
        {L"acanplay", "1201"},          {L"acanstop", "1111"},          {L"acanplay acanrev", "1021"},
        {L"acanplay acanswch", "1021"}, {L"acanplay acanrset", "0000"},
    };
    for (const auto& [actions, frames] : kCases)
    {
        AddAnimation(L"animation paused id(a)", 0, 3);
        Add(L"button modify(a) " + std::wstring{actions}, 10, 12);
        Load();
        // Starting from frame 1 tells the actions apart: playing on gives 2 next, turning round
        // gives 0, and a reset shows 0 in the very first look. The reset also outdoes acanplay, as
        // the animation then stays where it is.
        Find<GUIAnimation>(L"animation").GoToFrame(1);
        ClickAt(skin, 11);
        EXPECT_EQ(Watch(4), frames) << testing::PrintToString(actions);
    }
}

TEST_F(Animation, ThatHasEndedStartsAgainWithTheNextSong)
{
    AddAnimation(L"animation animtype(2) trigonsc", 0, 3);
    Load();
    EXPECT_EQ(Watch(5), "012--");
    skin.TriggerSongChange();
    EXPECT_EQ(Watch(5), "012--");
}

TEST_F(Animation, LendsItsOptionsToItsFramesExceptForIndicators)
{
    AddAnimation(L"animation moveable indi_play not", 0, 2);
    Load();
    // The frame lies above its animation and is what the cursor hits, so it needs the moveable
    // flag itself. The indicator stays with the animation alone.
    const GUIObject* frame = skin.ObjectAt(0, 0);
    ASSERT_EQ(frame->GetControlId(), ControlId::AnimationFrame);
    EXPECT_TRUE(frame->HasFlag(OptionFlag::Moveable));
    EXPECT_FALSE(frame->HasFlag(OptionFlag::IndicatePlay));
}

TEST_F(Animation, KeepsItsNamesakeInAnotherWindowInStep)
{
    // The id is matched to power1 in spite of its capital and its hyphen. The second animation has
    // another id and has to stay on its first frame, in column 5.
    AddAnimation(L"animation paused xfer id(Po-wer1)", 0, 3);
    AddAnimation(L"animation paused id(power2)", 5, 3);
    PrismGUISystem other{&host};
    ASSERT_TRUE(other.LoadFromMemory(document.Write(), L"other.psd"));
    // Stands in for the player by passing the message to both skins, the sender included, so a
    // skin has to cope with getting its own message back.
    host.On(msg::GuiXfer::kAction, [&](const ComponentMessage& message) {
        skin.DispatchToObjects(message);
        other.DispatchToObjects(message);
    });

    document = {12, 1};
    AddAnimation(L"animation xfer id(power1)", 0, 3);
    Load();
    // Eight ticks are two delays, so the sender is on frame 2. The paused namesake follows to
    // column 2, although it would not move by itself.
    Tick(skin, 8);
    EXPECT_EQ(SpellRow(other), "..w..w......");
}

TEST_F(Animation, FramesThatSetEachOtherOffComeToAnEnd)
{
    // Each frame turns its animation round, which jumps to the other frame, many times over.
    const std::wstring turn = L"frame acanswch modify(a,a,a,a,a,a,a,a)";
    AddAnimation(L"animation id(a)", 0, 2, {{0, turn}, {1, turn}});
    Load();
    // Eight jumps for each frame shown would multiply at every level if nothing limited them, so
    // returning from Tick at all is half of the test. The other half is that exactly one frame is
    // left showing.
    Tick(skin, 8);
    EXPECT_EQ(std::ranges::count(Row(), 'w'), 1);
}

} // namespace
} // namespace ovra::test
