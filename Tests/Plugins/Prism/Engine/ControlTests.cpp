/*
 * Drives buttons, sliders, texts and the visualisation with mouse events, and checks both the
 * pixels they paint and the words they send. The host's answers, set before a step, stand in for
 * the player's state. TakeCommands empties the list that it returns, so a check covers just what
 * was sent since the one before.
 */
#include "EngineFixture.h"

namespace ovra::v4::test {
namespace {

// Ends with an empty type and the space before the action, which is how the fixture's SendMessage
// writes a message to the player.
const std::string kPlayer = "core/core-player/ ";

TEST_F(PrismEngine, ButtonsSendTheirWords)
{
    // Mini.PSD is sent as Mini, without its extension, while a.zip keeps its own. Two slashes
    // together mean that the message has no target.
    const struct
    {
        std::wstring layer;
        std::string command;
        UINT keys = 0;
    } kCases[] = {
        {L"play", kPlayer + "play"},
        {L"stop", kPlayer + "stopaftercurrenttoggle", MK_CONTROL},
        {L"stop", kPlayer + "fadeoutandstop", MK_SHIFT},
        {L"stop", kPlayer + "stop", MK_CONTROL | MK_SHIFT},
        {L"previous", "all-usercomponents// prev"},
        {L"library", "//library toggleshowhide"},
        {L"minimize", "all-usercomponents/prisminterface/ toggleshowhide"},
        {L"equalizer", "core/core-config/ toggleequalizer"},
        {L"menu", "core/core-config/ displaypopupmenu position"},
        {L"time", kPlayer + "setnexttimemode"},
        {L"acapclse", kPlayer + "kill"},
        {L"loadinterface(Mini.PSD) dontreposition",
         "all-usercomponents// openinterface filename=Mini fade=0 dontreposition=1"},
        {L"acloint modify(a.zip)", "all-usercomponents// openinterface filename=a.zip fade=0 dontreposition=0"},
    };
    for (const auto& [layer, command, keys] : kCases)
    {
        Begin(1);
        Add(layer, 0, 1);
        Load();
        Click(0, keys);
        EXPECT_EQ(TakeCommands(), Words{command});
    }
}

TEST_F(PrismEngine, AButtonShowsItsThreeLooksAndSendsNothingWhenReleasedElsewhere)
{
    Begin(2);
    Add(L"play_down", 0, 1, kBlue);
    // The name holds no keyword: its place between play_down and play_over makes this layer the
    // ordinary look.
    Add(L"any name", 0, 1, kRed);
    Add(L"play_over", 0, 1, kGreen);
    Load();
    Settle();
    EXPECT_EQ(Row(), "r.");

    skin.OnMouseMove({0, 0}, 0);
    Settle();
    EXPECT_EQ(Row(), "g.");
    skin.OnMouseDown({0, 0}, MK_LBUTTON);
    // The pressed look must be there without a tick, whereas the hover before it is given time to
    // settle.
    EXPECT_EQ(Row(), "b.");
    skin.OnMouseMove({1, 0}, MK_LBUTTON);
    skin.OnMouseUp({1, 0}, 0);
    Settle();
    EXPECT_EQ(Row(), "r.");
    EXPECT_EQ(TakeCommands(), Words{});
}

TEST_F(PrismEngine, AHeldButtonRepeatsOnlyWhileTheCursorIsOnIt)
{
    Begin(2);
    Add(L"volinc", 0, 1);
    Load();
    skin.OnMouseMove({0, 0}, 0);
    skin.OnMouseDown({0, 0}, MK_LBUTTON);
    Tick(15);
    // Parentheses, not braces: three copies of the same word, which is all that 15 ticks of
    // holding may send.
    EXPECT_EQ(TakeCommands(), Words(3, kPlayer + "volumeincrease"));

    skin.OnMouseMove({1, 0}, MK_LBUTTON);
    Tick(15);
    // The release lands on the button again, but the press was carried off it and so sends
    // nothing.
    skin.OnMouseUp({0, 0}, 0);
    EXPECT_EQ(TakeCommands(), Words{});
}

TEST_F(PrismEngine, SlidersShowAndSetTheirQuantity)
{
    host.Answer(word::kGetVolume, 0.25f);
    host.Answer(word::kGetTime, 500);
    host.Answer(word::kGetLength, 1000);
    host.Answer(word::kGetLevelLeft, 7.0f);
    // The pixel at the edge is lit too. A volume of 0.25 puts the edge of volumelr at 8 * 0.25 =
    // 2, so pixels 0 to 2 are white; volumerl has it at 8 * 0.75 = 6, which leaves 6 and 7. A
    // click is read the same way: x = 2 on balancerl is 0.75 from the right, and 2 * 0.75 - 1
    // gives a balance of 0.5. The level of 7 fills the meter and no more.
    const struct
    {
        std::wstring layer;
        std::string row;
        int click;
        Words commands;
    } kCases[] = {
        {L"volumelr", "www.....", 6, {kPlayer + "setvolume volume=0.75"}},
        {L"volumerl", "......ww", 6, {kPlayer + "setvolume volume=0.25"}},
        {L"volumelr animation", "wwwwwwww", 0, {kPlayer + "setvolume volume=0"}},
        {L"balancerl", "....wwww", 2, {kPlayer + "setbalance balance=0.5"}},
        {L"progressrl", "....wwww", 2, {kPlayer + "settime time=750"}},
        {L"lvumeterlr", "wwwwwwww", 2, {}},
    };
    for (const auto& [layer, row, click, commands] : kCases)
    {
        Begin(8);
        Add(layer, 0, 8);
        Load();
        Click(click);
        Tick(); // the host has not accepted the value
        EXPECT_EQ(Row(), row);
        EXPECT_EQ(TakeCommands(), commands);
    }

    // Without a length the position is 0 also for a bar that fills from the right.
    host.Answer(word::kGetLength, 0);
    for (const auto& [layer, row] : {std::pair{L"progresslr", "w......."}, {L"progressrl", "wwwwwwww"}})
    {
        Begin(8);
        Add(layer, 0, 8);
        Load();
        EXPECT_EQ(Row(), row) << testing::PrintToString(std::wstring{layer});
    }
}

TEST_F(PrismEngine, AVerticalSliderFillsFromTheBottomAndCatchesTheBalanceInTheMiddle)
{
    host.Answer(word::kGetBalance, -0.5f);
    Begin(1, 100);
    Add(L"balancebt", 0, 1);
    Load();
    // A balance of -0.5 is a quarter of the way up, so the edge lies at 100 - 25 = 75: row 74 is
    // still clear and row 75 is white.
    EXPECT_EQ(SpellRow(skin.Render(), 74) + SpellRow(skin.Render(), 75), ".w");

    // Row 52 is 0.48 from the bottom, a balance of -0.04, which is caught and sent as 0. The drag
    // then goes on outside the window, where the value stops at 1.
    skin.OnMouseDown({0, 52}, MK_LBUTTON);
    skin.OnMouseMove({30, -500}, MK_LBUTTON);
    EXPECT_EQ(TakeCommands(), (Words{kPlayer + "setbalance balance=0", kPlayer + "setbalance balance=1"}));
}

TEST_F(PrismEngine, AKnobRidesOnTheEdgeAndLeavesDuringAStream)
{
    Begin(8);
    Add(L"progresslr", 0, 8);
    Add(L"sliderbit", 0, 1, kRed);
    Add(L"sliderbit_over", 0, 1, kGreen);
    Load();
    Click(5);
    EXPECT_EQ(TakeCommands(), Words{}) << "a track without a length cannot be sought";

    host.Answer(word::kGetTime, 50);
    host.Answer(word::kGetLength, 100);
    Settle();
    // 50 of 100 on eight pixels puts the edge at pixel 4, and the knob covers it. When the stream
    // takes the knob away, the same pixel shows the bar's white.
    EXPECT_EQ(Row(), "wwwwr...");
    skin.OnMouseMove({4, 0}, 0);
    Settle();
    EXPECT_EQ(Row(), "wwwwg...");

    skin.OnMouseMove({-1, 0}, 0);
    Settle();
    host.Answer(word::kGetIcyStream, true);
    Settle();
    EXPECT_EQ(Row(), "wwwww...");
}

TEST_F(PrismEngine, PartsAtTheEndOfTheirLayersTakeNothingThatIsNotTheirs)
{
    host.Answer(word::kGetVolume, 1.0f);
    // Assigning a new writer drops the bottom layer that Begin has added. So play_over is the very
    // first layer, with none below it for the other looks, and sliderbit_over is the last, with no
    // sliderbit before it. Neither may borrow from the volume bar or paint its green.
    PSDWriter& document = Begin(4) = PSDWriter{4, 1};
    document.AddFilledLayer(L"play_over", {0, 0, 1, 1}, kGreen);
    Add(L"volumelr", 1, 3);
    Add(L"sliderbit_over", 0, 1, kGreen);
    Load();
    Settle();
    EXPECT_EQ(Row(), ".ww.");
}

TEST_F(PrismEngine, TextsComposeThemselves)
{
    // Object 0 is the bottom layer from Begin, so the texts count from 1. The cast to a reference
    // throws if the object is no text.
    const auto textOf = [&](int index) {
        return dynamic_cast<PrismGUIText&>(*skin.GetObjects()[index]).GetDisplayText();
    };
    Begin(1);
    for (const wchar_t* name :
         {L"track", L"track genre artist title pp([) ap(])", L"frequency ap( kHz)", L"bitrate pp(x)"})
        Add(name, 0, 1);
    Load();
    skin.SetTrackInfo({.displayTitle = L"Shown", .title = L"Title", .artist = L"Artist", .genre = L"Genre"});
    skin.SetFrequency(44100);

    EXPECT_EQ(textOf(1), L"Shown");
    // The parts come as title, artist, genre, whatever their order in the layer's name, and the
    // prefix and suffix enclose the whole. A text without a value, as the bitrate below, drops its
    // prefix as well.
    EXPECT_EQ(textOf(2), L"[Title - Artist - Genre]");
    EXPECT_EQ(textOf(3), L"44 kHz");
    EXPECT_EQ(textOf(4), L"");

    // Of the two alignments in fa the right one counts, and fb(is true) is true although it holds
    // another word. Without a size in the name the size stays 0.
    const GUITextStyle style = ParseTextStyle(L"time fs(true) fa(center right) fb(is true) faa(3) fn(Arial)");
    EXPECT_TRUE(style.strikeOut && style.bold && !style.italic && style.size == 0 && style.face == L"Arial");
    EXPECT_TRUE(style.alignment == GUITextStyle::Alignment::Right && style.quality == CLEARTYPE_QUALITY);
}

TEST_F(PrismEngine, AWideTrackTextWaitsASecondAndThenScrollsRoundAPixelATick)
{
    Begin(40, 16);
    Add(L"track faa(2)", 0, 40, kRed);
    Load();
    skin.SetTrackInfo({.displayTitle = L"A title much too wide"});
    const auto middle = [&] { return SpellRow(skin.Render(), 8); };
    const std::string start = middle();
    // Without this a row that misses the letters would be blank, and the comparisons below would
    // say nothing.
    ASSERT_NE(start.find('r'), std::string::npos);

    Tick(39);
    ASSERT_EQ(middle(), start);
    Tick(3);
    const std::string moving = middle();
    ASSERT_NE(moving, start);
    Tick();
    // One tick moves the text one pixel to the left: pixels 0 to 38 now show what 1 to 39 showed
    // before. The last pixel is new and is left out.
    EXPECT_EQ(middle().substr(0, 39), moving.substr(1));

    int ticks = 0;
    // The limit ends the loop if the first picture never comes back; ticks is then 500 and the
    // check below fails.
    while (middle() != start && ++ticks < 500)
        Tick();
    EXPECT_TRUE(ticks > 80 && ticks < 500) << ticks;

    // The host has no file name to give yet, so this double click sends nothing; the one command
    // below comes from the second.
    skin.OnDoubleClick({5, 5});
    host.Answer(word::kGetLoadedFileName, Text{"a.mp3"});
    skin.OnDoubleClick({5, 5});
    EXPECT_EQ(TakeCommands(), Words{kPlayer + "showfileinfo filename=a.mp3"});
}

TEST_F(PrismEngine, TheVisualisationShowsInsideItsLayerWhileItsComponentIsActive)
{
    // The red pixel is where the picture shows. The blue one gives the base colour that the
    // component is offered, and itself stays clear even though the component fills two pixels.
    Begin(3).AddLayer(L"visualisation", {0, 0, 3, 1}, {0, kRed, kBlue});
    Load();
    Pixel offered = 0;
    host.On(word::VisData::kGet, [&](const ComponentMessage& message) {
        using namespace word::VisData;
        offered = std::bit_cast<Pixel>(*message.FindParameter(kBaseColor));
        if (RGBQUAD* pixels = message.FindParameter(kPixels))
        {
            std::fill_n(pixels, 2, std::bit_cast<RGBQUAD>(kGreen));
            *message.FindParameter(kWasUpdated) = true;
        }
    });
    Settle();
    EXPECT_EQ(Row(), "...");

    host.Answer(word::kIsActive, 1);
    Settle();
    EXPECT_EQ(Row(), ".g.");
    EXPECT_EQ(offered, kBlue);
}

} // namespace
} // namespace ovra::v4::test
