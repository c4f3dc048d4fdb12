/*
 * Plays three-frame animations on a small skin and compares its row of pixels, spelt as letters.
 * Time moves by Tick alone, so a film can be exact to the tick. Each Begin and Load puts a new
 * document into the same skin.
 */
#include "EngineFixture.h"

namespace ovra::v4::test {
namespace {

TEST_F(PrismEngine, TimedAnimationsPlayByTheirTypeAndDelays)
{
    const struct
    {
        std::wstring name;
        std::wstring secondFrame;
        std::string film; // a letter for each tick
    } kCases[] = {
        {L"animation", L"", "rrrrggggbbbbr"},
        {L"animation delay(2)", L"", "rrggbbrrggbbr"},
        {L"animation delay(2) direction(1)", L"delay(6)", "bbgggggrrbbgg"},
        {L"animation delay(2) animtype(1)", L"", "rrggbbbbbbbbb"},
        {L"animation delay(2) animtype(2)", L"", "rrggbb......."},
        {L"animation delay(2) fadein", L"", "rr.?????????g"},
        {L"animation delay(2) paused", L"", "rrrrrrrrrrrrr"},
        {L"animation delay(2) animtype(12)", L"", "rrrrrrrrrrrrr"},
    };
    for (const auto& [name, secondFrame, film] : kCases)
    {
        Begin(1);
        AddAnimation(name, 0, {L"", secondFrame, L""});
        Load();
        std::string seen;
        // The row is read before the tick, so the first letter is the picture straight after Load.
        // With delay(2) each frame gives two letters: rrggbb, then round again.
        for (; seen.size() < film.size(); Tick())
            seen += Row();
        EXPECT_EQ(seen, film);
    }
}

TEST_F(PrismEngine, AnimationsAndOpacitiesFollowThePlayer)
{
    Begin(4);
    AddAnimation(L"animation animtype(3)", 0);
    AddAnimation(L"animation animtype(3) direction(1)", 1);
    AddAnimation(L"animation animtype(7) direction(1)", 2);
    Add(L"trans_volumel", 3, 4);
    Load();

    // A level counts by its size: -0.5 puts both level animations on the middle frame. The 3.0
    // below counts as full, which is the last frame, or the first with direction(1).
    host.Answer(word::kGetLevelLeft, -0.5f);
    Tick();
    EXPECT_EQ(Row(), "ggb?");
    host.Answer(word::kGetLevelLeft, 3.0f);
    host.Answer(word::kGetTime, 5);
    Tick();
    EXPECT_EQ(Row(), "brrw");
}

TEST_F(PrismEngine, OtherObjectsAndAChangeOfSongSteerAnAnimation)
{
    Begin(4);
    AddAnimation(L"animation id(a) animtype(1) delay(0) paused trigonsc", 0, {L"", L"aclashow modify(b)", L""});
    Add(L"id(b)", 1, 2).visible = false;
    Add(L"acanplay modify(a)", 2, 3);
    Add(L"acanswch modify(a)", 3, 4);
    Load();

    Click(2);
    Settle();
    // White in column 1 shows that the middle frame's words ran as the animation passed it, for b
    // starts hidden.
    EXPECT_EQ(Row(), "bwww");
    skin.NotifySongChange();
    Settle();
    EXPECT_EQ(Row(), "rwww");
    // No tick follows this click, so the last frame must show in the very next picture.
    Click(3);
    EXPECT_EQ(Row(), "bwww");
}

TEST_F(PrismEngine, FramesThatRestartEachOtherComeToAnEnd)
{
    // The first and last frames each restart both animations, naming them twice over. What matters
    // is that Load and Settle return at all; the row may then hold any frame's colour.
    const std::wstring again = L"acanrset acobtrig modify(a,b,a,b) ";
    Begin(2);
    AddAnimation(L"animation id(a) animtype(1)", 0, {again + L"acanrev", L"", again + L"acanfwd"});
    AddAnimation(L"animation id(b) animtype(1)", 1, {again + L"acanrev", L"", again + L"acanfwd"});
    Load();
    Settle();
    EXPECT_EQ(Row().find_first_not_of("rgb"), std::string::npos);
}

} // namespace
} // namespace ovra::v4::test
