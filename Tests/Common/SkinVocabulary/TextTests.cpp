/*
 * Checks text layers in two ways: by the strings that the objects hold, and by the pixels, as the
 * box around the ink or as the distance between two pictures. Titles, tracks and rates are set on
 * the skin itself, while times and settings are asked of the fake host. What is set on the skin
 * has to follow Load, since a new skin starts without it.
 */
#include "SkinFixture.h"

namespace ovra::test {
namespace {

constexpr wchar_t kLongTitle[] = L"A title that is much too long for its box";

class Text : public SkinFixture
{
protected:
    Text() : SkinFixture(100, 20) {}

    // The box around what is drawn, with its right and bottom edges inside.
    GUIRect Ink()
    {
        skin.Render();
        skin.UpdateOpaqueBounds();
        return skin.GetOpaqueBounds();
    }

    GUIRect InkOf(const std::wstring& options, std::wstring_view title)
    {
        Add(L"window_title " + options, 0, 100);
        Load();
        skin.SetWindowTitle(title);
        return Ink();
    }

    // Casts by reference, so a skin with any object that is not a text makes this throw.
    std::wstring Texts()
    {
        std::wstring texts;
        for (const auto& object : skin.GetObjects())
            texts += dynamic_cast<GUIText&>(*object).GetText() + L"|";
        return texts;
    }

    // How far the picture has moved to the left; -1 when it is no shifted copy.
    int ShiftSince(const std::vector<Pixel>& before, int firstRow = 0, int rows = 20)
    {
        // The first 50 columns of now are looked for in before, starting at column 0 to 49, which
        // stays inside a row of 100. The smallest match wins, so an unchanged picture gives 0.
        const std::vector<Pixel> now = RenderPixels(skin);
        for (int shift = 0; shift < 50; ++shift)
        {
            bool same = true;
            for (int y = firstRow; y < firstRow + rows; ++y)
                same = same && std::equal(&now[y * 100], &now[y * 100 + 50], &before[y * 100 + shift]);
            if (same)
                return shift;
        }
        return -1;
    }
};

TEST(TextStyle, IsReadFromTheLayerName)
{
    // Some options are there to be turned down: fi(yes) leaves the font upright, and fa(Center)
    // with its capital leaves the text on the left. Upper case reaches abc but not the accented
    // letter.
    const GUITextStyle style = GUITextStyle::ParseOptions(
        L"track pp([) ap(]) tct(upper) fn(Arial) fs(9) fb(true) fi(yes) fu(true) fa(Center) faa(2)");
    EXPECT_EQ(style.Decorate(L"abc\u00e9"), L"[ABC\u00e9]");
    EXPECT_EQ(style.alignment, GUITextStyle::Alignment::Left);

    LOGFONTW font{};
    ASSERT_TRUE(GetObjectW(style.CreateFont().get(), sizeof(font), &font));
    EXPECT_STREQ(font.lfFaceName, L"Arial");
    EXPECT_EQ(std::tuple(font.lfHeight, font.lfWeight, font.lfItalic, font.lfUnderline, font.lfQuality),
              std::tuple(-9, FW_BOLD, 0, 1, NONANTIALIASED_QUALITY));
    EXPECT_EQ(GUITextStyle::ParseOptions(L"faa(7)").quality, DEFAULT_QUALITY);
}

TEST_F(Text, IsCutOutOfItsLayer)
{
    Add(L"window_title fb(true) faa(2)", 0, 100, MakePixel(0, 255, 0, 128));
    Load();
    EXPECT_TRUE(Ink().IsEmpty());

    skin.SetWindowTitle(L"Ovra");
    const std::vector<Pixel> pixels = RenderPixels(skin);
    // Without antialiasing a pixel is either in a letter or not, so there are just two values:
    // clear, and the layer's own half-transparent green.
    EXPECT_EQ((std::set<Pixel>{pixels.begin(), pixels.end()}), (std::set<Pixel>{0, MakePixel(0, 125, 0, 126)}));
    EXPECT_NE(skin.ObjectAt(99, 19), nullptr) << "hit beside its letters too";
}

TEST_F(Text, IsAlignedFlippedAndStretched)
{
    const GUIRect left = InkOf(L"", L"HH");
    const GUIRect centre = InkOf(L"fa(center)", L"HH");
    const GUIRect flipped = InkOf(L"flipy", L"HH");
    const GUIRect right = InkOf(L"fa(right)", L"HH");
    EXPECT_LT(left.left, 3);
    EXPECT_NEAR(centre.left + centre.right, 99, 3);
    EXPECT_GT(right.right, 96);
    // Flipping takes row y of 20 to row 19 - y, so the lowest row of ink becomes the highest.
    EXPECT_EQ(flipped.top, 19 - left.bottom);

    // This acts on the skin loaded last, the one aligned right. Its box grows by 200 columns, and
    // the text moves along with the edge without being scaled.
    skin.ResizeCanvas(300, 40);
    Find(L"window_title").SetBounds({0, 0, 300, 40});
    EXPECT_EQ(Ink(), right.Offset(200, 0));
}

TEST_F(Text, ScrollsAfterASecondAtTheUsersSpeedInASeamlessLoop)
{
    Add(L"track", 0, 100);
    Load();
    skin.SetTrackInfo({.displayText = L"Short"});
    skin.Render();
    Tick(skin, 60);
    EXPECT_FALSE(skin.NeedsRedraw());

    skin.SetTrackInfo({.displayText = kLongTitle});
    std::vector<Pixel> before = RenderPixels(skin);
    Tick(skin, 39);
    EXPECT_FALSE(skin.NeedsRedraw());
    Tick(skin, 2);
    // Sixty steps of 10 pixels are six times the width of the box. Each has to be an exact shift,
    // so a gap or a jump where the title starts again would fail its step.
    for (int step = 0; step < 60; ++step)
    {
        before = RenderPixels(skin);
        Tick(skin, 10);
        ASSERT_EQ(ShiftSince(before), 10) << step;
    }

    host.SetSetting(L"Ovra.Core.Settings.Core.TrackScrollSpeed", L"80");
    // The speed is measured 21 ticks after the change, which leaves time for the setting to be
    // taken up.
    Tick(skin, 21);
    before = RenderPixels(skin);
    Tick(skin, 10);
    EXPECT_EQ(ShiftSince(before), 20);
}

TEST_F(Text, IsDraggedTogetherWithThoseLinkedToIt)
{
    document = {100, 60};
    document.AddFilledLayer(L"track link(a)", {0, 0, 100, 20}, kWhite);
    document.AddFilledLayer(L"track link(a)", {0, 20, 100, 40}, kWhite);
    document.AddFilledLayer(L"track", {0, 40, 100, 60}, kWhite);
    Load();
    skin.SetTrackInfo({.displayText = kLongTitle});
    const std::vector<Pixel> before = RenderPixels(skin);

    skin.OnMouseDown(50, 25, MK_LBUTTON);
    skin.OnMouseMove(43, 25, MK_LBUTTON);
    skin.OnMouseUp(43, 25, 0);
    // With the button up, a move across the first text must not go on dragging it. No tick runs in
    // between, so the 7 pixels come from the drag alone, 50 to 43.
    skin.OnMouseMove(10, 5, 0);
    EXPECT_EQ(ShiftSince(before, 0, 40), 7);
    EXPECT_EQ(ShiftSince(before, 40, 20), 0);
}

TEST_F(Text, ShowsTheFieldsOfTheTrackAndItsRates)
{
    for (const wchar_t* name : {L"track", L"track artist title", L"track genre number year", L"frequency", L"bitrate"})
        Add(name, 0, 100);
    Load();

    TrackInfo track{.displayText = L"Shown", .title = L" Title\t", .artist = L"Artist"};
    EXPECT_TRUE(skin.SetTrackInfo(track));
    skin.SetFrequency(44100);
    skin.SetBitrate(192);
    // The fields do not follow the order of the words in the name, blanks around them are trimmed,
    // and a layer whose fields are all empty falls back on displayText.
    EXPECT_EQ(Texts(), L"Shown|Title - Artist|Shown|44|192|");

    track = {.displayText = L"Shown", .title = L"Title", .year = L"1999", .genre = L"Jazz", .number = L"3"};
    EXPECT_FALSE(skin.SetTrackInfo(track));
    EXPECT_EQ(Texts(), L"Shown|Title|1999 - 3 - Jazz|44|192|");

    Add(L"track", 0, 100);
    Add(L"frequency", 0, 100);
    Load();
    // The same values as before: a comparison with the last ones must not keep them from the new
    // objects.
    skin.SetTrackInfo(track);
    skin.SetFrequency(44100);
    EXPECT_EQ(Texts(), L"Shown|44|") << "a new skin is told again";
}

TEST_F(Text, ShowsTheTimesAndRedrawsThemOnlyWhenTheyChange)
{
    host.Answer(msg::kGetTimeString, TimeText{L"5"});
    host.On(msg::FormatTime::kAction, [](const ComponentMessage& message) {
        const int time = *message.FindParameter(msg::FormatTime::kTime);
        message.Answer(msg::FormatTime::kText, TimeText{std::to_wstring(time)});
    });
    SetTrackTimes(2, 7);
    for (const wchar_t* name : {L"time", L"time elapsed", L"time remaining", L"time total"})
        Add(name, 0, 100);
    Load();
    // The two fives differ in origin: the first is the player's own time string, the other is 7 -
    // 2, what remains of the track.
    EXPECT_EQ(Texts(), L"5|2|5|7|");
    Tick(skin);
    EXPECT_FALSE(skin.NeedsRedraw());

    SetTrackTimes(9, 0);
    Tick(skin);
    EXPECT_EQ(Texts(), L"5|9|0|0|") << "a stream has no length";
}

TEST_F(Text, TheClockBlinksItsColons)
{
    Add(L"time clock force24 nomarker nosec", 0, 100);
    Load();
    std::set<std::wstring> separators;
    for (int tick = 0; tick < 200; ++tick)
    {
        Tick(skin);
        std::wstring text = Find<GUIText>(L"clock").GetText();
        // The digits depend on the time of day, so they are dropped and the separator is left; 200
        // ticks are enough to see it both shown and blank.
        std::erase_if(text, IsDigit);
        separators.insert(text);
    }
    EXPECT_EQ(separators, (std::set<std::wstring>{L":", L" "}));
}

TEST_F(Text, AClickSwitchesTheTimeAndADoubleClickOpensTheTrack)
{
    std::vector<PathText> files;
    Record(msg::kShowFileInfo, files);
    Add(L"track", 0, 30);
    Add(L"time", 30, 60);
    Add(L"time elapsed", 60, 90);
    Load();

    ClickAt(skin, 40);
    ClickAt(skin, 70);
    EXPECT_EQ(host.Count(msg::kSetNextTimeMode), 1);

    // Two of the three double clicks must open nothing: this one, as no file is loaded yet, and
    // the next, as it is on the time.
    skin.OnDoubleClick(10, 0, MK_LBUTTON);
    host.Answer(msg::kGetLoadedFileName, PathText{L"song.mp3"});
    skin.OnDoubleClick(40, 0, MK_LBUTTON);
    skin.OnDoubleClick(10, 0, MK_LBUTTON);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].View(), L"song.mp3");
}

} // namespace
} // namespace ovra::test
