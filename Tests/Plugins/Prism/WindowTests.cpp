/*
 * Runs the Prism skin window against a fake host and judges it from outside: by its rectangle, the
 * pixels it shows and the messages the host receives. Tests write their skins and settings before
 * Start(), since the window opens from them, and UnloadAll() followed by Start() plays a restart.
 * Generated skins differ in width or colour, so that a width or a pixel count tells which skin or
 * layer is showing. Loads are queued and input takes effect later, so most results are waited for
 * rather than read at once.
 */
#include "PrismFixture.h"

#include <commctrl.h>

namespace ovra::v4::test {
namespace {

TEST_F(Prism, StartsHiddenAndCentredWithItsMenuItemsAndComesBackAsItWasLeft)
{
    host.settings.clear();
    Setting("Interface.transparency") = "300";
    Start();
    EXPECT_EQ(CurrentSkin(), defaultSkin);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(CentreOf(window).x, PrimaryWorkArea().right / 2);
    EXPECT_EQ(host.Count(word::AddHotKey::kAction), 1);
    ASSERT_EQ(host.menu.size(), 5u);
    EXPECT_EQ(host.menu[1].text + host.menu[3].text, "&Choose SkinShow Ov&ra");
    // Gives the hidden window time to ask; without it a count of 0 would prove nothing.
    PumpFor(100ms);
    EXPECT_EQ(host.Count(word::kGetPlayMode), 0) << "a hidden window asks nothing";

    host.ChooseMenuItem("Show Ov&ra");
    EXPECT_TRUE(WaitForColour(window, kSkinRed, 200 * 100 - 400));
    Open(L"thin");
    EXPECT_EQ(CurrentSkin(), defaultSkin) << "the load is only queued";
    ASSERT_TRUE(WaitForSkin(skins + L"Default.zip?thin.psd"));
    EXPECT_EQ(CentreOf(window).x, PrimaryWorkArea().right / 2);

    MoveWindowTo(window, 70, 80);
    host.Send({word::kInit.word, kToComponents});
    host.UnloadAll();
    EXPECT_EQ(host.menu.size(), 3u);
    // The 300 set at the start is out of range and has been stored as 255.
    EXPECT_EQ(Setting("Interface.transparency"), "255");

    Start();
    // The corner is where the window was moved to, and the size of 100 by 20 is the thin skin's,
    // whose 2000 pixels must all be green below.
    const RECT expected{70, 80, 170, 100}, frame = RectOf(window);
    EXPECT_TRUE(EqualRect(&frame, &expected));
    EXPECT_TRUE(WaitForColour(window, kSkinGreen, 2000));
}

TEST_F(Prism, AWindowSavedOffEveryMonitorOpensOnTheNearest)
{
    const RECT area = PrimaryWorkArea();
    // Beyond the far corner, to the left, and at the largest int, where adding a width to the
    // coordinate would overflow.
    const std::pair<std::string, std::string> corners[] = {
        {"5000", "3000"}, {"-5000", "0"}, {"2147483647", "2147483647"}};
    for (const auto& [x, y] : corners)
    {
        Setting("Window.x") = x;
        Setting("Window.y") = y;
        Setting("Window.height") = "99999999";
        Start();
        RECT frame = RectOf(window), inside{};
        // The intersection equals the frame only if the whole window lies in the work area, so the
        // huge saved height must not be taken as it is either.
        EXPECT_TRUE(IntersectRect(&inside, &frame, &area) && EqualRect(&inside, &frame))
            << x << "," << y << ": " << frame.left << "," << frame.top << " to " << frame.right << "," << frame.bottom;
        EXPECT_TRUE(IsWindowVisible(window));
        host.UnloadAll();
    }
}

TEST_F(Prism, FindsASkinOrFallsBackOnTheDefault)
{
    WritePack(skins + L"Pack.osf",
              {{L"preview.psd", MakeSkin(10, 10)}, {L"a.psd", MakeSkin(30, 10)}, {L"b.psd", MakeSkin(40, 10)}});
    WriteSkin(skins + L"Plain.psd", MakeSkin(50, 10));
    WriteSkin(skins + L"Odd.osk", MakeSkin(60, 10));
    WriteSkin(skins + L"Broken.psd", Bytes(100));
    Start();

    // Order matters, as some rows build on the skin that the row before left. "b" is found in the
    // pack then open, and "Gone" leaves Plain's 50 in place, while "Gone.psd" falls back on the
    // default's 200. A pack without a usable name after the '?' gives a.psd, 30 wide, and not its
    // preview of 10.
    const std::pair<std::wstring, int> kWidths[] = {
        {L"Elsewhere\\Pack.osf?b.psd", 40},
        {skins + L"Pack.osf?gone.psd", 30},
        {L"b", 40},
        {skins + L"Broken.psd", 200},
        {L"Plain.psd", 50},
        {skins + L"Odd.osk", 60},
        {L"Plain", 50},
        {L"Gone", 50},
        {L"Gone.psd", 200},
        {skins + L"Pack.osf", 30},
        {L"", 200},
    };
    for (const auto& [path, width] : kWidths)
    {
        // Counted before the load is queued. The question to the host marks a load even where the
        // skin stays the same, which waiting for another skin would miss.
        const int asked = host.Count(word::kGetWorkingDir);
        Open(path);
        ASSERT_TRUE(WaitForWord(word::kGetWorkingDir, asked + 1));
        EXPECT_EQ(WidthOf(RectOf(window)), width) << testing::PrintToString(path);
    }
}

TEST_F(Prism, AnswersTheRealMouseAndKeepsItsSkinsStateOverARestart)
{
    WritePack(skins + L"Pack.zip",
              {{L"..\\a.psd", MakeSkin(200, 100, kSkinRed,
                                       {{L"stop", {0, 0, 20, 20}},
                                        {L"volumelr", {0, 30, 200, 40}},
                                        {L"aclahide modify(x)", {40, 0, 60, 20}},
                                        {L"id(x) save_state", {100, 50, 200, 100}, kSkinGreen}})}});
    Setting("Interface.filename") = "Pack.zip?..\\a.psd";
    float volume = 0;
    host.On(word::kSetVolume,
            [&](const ComponentMessage& message) { volume = *message.FindParameter(word::kSetVolume.value); });
    Start();
    ASSERT_TRUE(WaitForColour(window, kSkinGreen, 5000));

    Click(PointIn(window, 10, 10));
    EXPECT_TRUE(WaitForWord(word::kStop));
    // The slider is 200 wide, so x = 150 gives 0.75, although the drag ends below the slider's own
    // rows.
    Drag(PointIn(window, 20, 35), PointIn(window, 150, 80));
    EXPECT_TRUE(WaitUntil([&] { return volume == 0.75f; }));
    Click(PointIn(window, 10, 10), MouseButton::Right);
    EXPECT_TRUE(WaitForWord(word::kDisplayStopPopupMenu));
    TurnWheel(PointIn(window, 50, 70), -2);
    EXPECT_TRUE(WaitForWord(word::kVolumeDecrease, 2));
    // Hits the layer at 40 to 60, which hides layer x: its 5000 green pixels turn red.
    Click(PointIn(window, 50, 10));
    ASSERT_TRUE(WaitForColour(window, kSkinRed, 18'000));

    // Moves the corner to 56 - 50 = 6 and 300 - 70 = 230; the left edge is near enough to snap to
    // 0, the top is not.
    Drag(PointIn(window, 50, 70), {56, 300});
    EXPECT_TRUE(WaitUntil([&] { return RectOf(window).left == 0 && RectOf(window).top == 230; })) << "it snaps";

    host.UnloadAll();
    // The '?' and the backslash become underscores, so the ".." in the skin's name leads nowhere
    // out of the folder.
    EXPECT_EQ(FilesBelow(skins + L"States"), std::vector<std::wstring>{L"Pack.zip_.._a.psd.ost"});
    Start();
    // With layer x showing again, at most 15,000 pixels could be red.
    EXPECT_TRUE(WaitForColour(window, kSkinRed, 18'000));
}

TEST_F(Prism, ShowsATooltipAndPutsAnInterruptedDragBack)
{
    Start();
    ASSERT_TRUE(WaitForColour(window, kSkinRed, 19'000));
    MoveMouse(PointIn(window, 10, 10));
    const HWND tip = WaitForWindow([](HWND candidate) { return ClassOf(candidate) == TOOLTIPS_CLASSW; });
    ASSERT_TRUE(tip);
    NMTTDISPINFOA request{.hdr = {tip, 0, TTN_GETDISPINFOA}};
    SendMessageA(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request));
    EXPECT_STREQ(request.szText, "Stop");

    const LONG left = RectOf(window).left;
    PressMouse(PointIn(window, 50, 50));
    MoveMouse(PointIn(window, 90, 50));
    EXPECT_TRUE(WaitUntil([&] { return RectOf(window).left == left + 40; }));
    // Losing activation in mid-drag undoes the move before SendMessage returns, so the next check
    // need not wait.
    SendMessageA(window, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(RectOf(window).left, left);
    ReleaseMouse();
}

TEST_F(Prism, SortsDroppedFilesIntoSkinsAndMusic)
{
    const std::wstring pack =
        WritePack(root / "Cool.zip", {{L"a.psd", MakeSkin(30, 10)}, {L"Cool.psd", MakeSkin(40, 10)}});
    Start();
    DropFiles(window, {L"C:\\a.mp3"});
    DropFiles(window, {L"C:\\a.mp3", pack, L"C:\\b.mp3"});
    EXPECT_EQ(host.Count({"dragdropfile"}), 1);
    EXPECT_EQ(host.Count({"dragdropmultifiles"}), 2);
    EXPECT_EQ(host.Count({"dragdropmultiend"}), 1);
    // The skin named like its pack wins over a.psd, though that comes first in it.
    ASSERT_TRUE(WaitForSkin(pack + L"?Cool.psd"));

    WritePack(pack, {{L"Cool.psd", MakeSkin(60, 10)}});
    const LONG left = RectOf(window).left;
    SendMessageA(window, WM_KEYUP, VK_F5, 0);
    EXPECT_TRUE(WaitUntil([&] { return WidthOf(RectOf(window)) == 60; }));
    EXPECT_EQ(RectOf(window).left, left);
}

TEST_F(Prism, SurvivesALoadAndAKillBeneathAButtonsMenu)
{
    WriteSkin(skins + L"Menu.psd", MakeSkin(50, 50, kSkinRed, {{L"menu"}}));
    Setting("Interface.filename") = "Menu.psd";
    // Runs inside the window's handling of the click. The queued load must wait even while
    // messages are pumped, as it would replace the skin whose button is still in use; the kill
    // must then let the click return to a window that is gone.
    host.On(word::kDisplayPopupMenu, [&](const ComponentMessage&) {
        Open(defaultSkin);
        PumpFor(200ms);
        EXPECT_EQ(CurrentSkin(), skins + L"Menu.psd");
        host.Send({word::kKill.word, kToComponents});
    });
    Start();
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Prism, ShowsThePlayersStateAndGlancesOscilloscope)
{
    WriteSkin(skins + L"Scope.psd", MakeSkin(200, 100, kSkinRed,
                                             {{L"visualisation", {0, 0, 100, 50}, kSkinGreen},
                                              {L"track artist fs(40) fb(true)", {0, 50, 200, 100}, kSkinBlue},
                                              {L"indi_play", {150, 0, 200, 50}, MakePixel(200, 200, 0)}}));
    Setting("Interface.filename") = "Scope.psd";
    host.Answer(word::kGetPlayMode, PlayMode::Playing);
    host.Answer(word::kGetLoadedFileName, Text{"a.mp3"});
    host.Answer(word::kGetUserString, "Shown");
    host.Answer(word::kGetArtist, "Artist");
    ASSERT_TRUE(host.Load(L"Glance"));
    Start();

    EXPECT_TRUE(WaitForColour(window, kSkinGreen, 100)) << "silence is a level line in the layer's colour";
    // More than the 7500 left if the text layer were filled (20,000 - 10,000 - 2500), so the skin
    // must show between the letters too.
    EXPECT_TRUE(WaitForColour(window, kSkinRed, 12'000)) << "through the rest of the layer";
    EXPECT_TRUE(WaitForColour(window, kSkinBlue, 500));
    // The whole 50 by 50 layer, shown because the host answers that it is playing.
    EXPECT_TRUE(WaitForColour(window, MakePixel(200, 200, 0), 2500));
}

} // namespace
} // namespace ovra::v4::test
