/*
 * Drives the main window through messages, dropped files and stored settings, and judges it by its
 * rectangle, its title and the messages counted by the fake host. Settings and host answers that
 * matter at start-up are put in place before Start. Skins load and titles change some time after
 * the request, so those checks poll with a time limit.
 */
#include "FrontpanelFixture.h"

#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlayerMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Windows/Geometry.h"
#include "Support/Input.h"

namespace ovra::test {
namespace {

TEST_F(Frontpanel, StartsCentredWithTheDefaultSkinAndComesBackAsItWasLeft)
{
    Start();
    EXPECT_EQ(CurrentSkin(), defaultSkin);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(CentreOf(window).x, PrimaryWorkArea().right / 2);
    EXPECT_EQ(host.Count(msg::AddHotKey::kAction), 1);

    Open(L"thin");
    ASSERT_TRUE(WaitForSkin(skins + L"Default.zip?thin.psd"));
    MoveWindowTo(window, 70, 80);
    // Hidden before Stop, so that the second Start has a hidden state to bring back.
    Deliver(*component, msg::kHide);
    Stop();

    Start();
    // The thin skin is 200 x 20, so a corner at 70, 80 puts the right edge at 270 and the bottom
    // at 100.
    const RECT expected{70, 80, 270, 100}, frame = RectOf(window);
    EXPECT_TRUE(EqualRect(&frame, &expected));
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(Frontpanel, ASkinAskedForByAnotherNameOfTheOneOnShowIsNotLoadedAgain)
{
    Start();
    const int loads = host.Count(msg::kForceClearWorkingSet);
    for (const std::wstring& name :
         {std::wstring{L"Interfaces\\default.zip?Default.psd"}, skins + L"Default.zip?", std::wstring{L"default"}})
    {
        // Counted before Open. No load follows that could be waited for, so a further request for
        // the documents folder serves as the sign that the name has been dealt with.
        const int requests = host.Count(msg::kGetDocumentsDir);
        Open(name);
        ASSERT_TRUE(WaitUntil([&] { return host.Count(msg::kGetDocumentsDir) > requests; })) << name;
        EXPECT_EQ(host.Count(msg::kForceClearWorkingSet), loads) << name;
    }
    Open(L"thin");
    ASSERT_TRUE(WaitForSkin(skins + L"Default.zip?thin.psd"));
    // A real change raises the count by one, which proves that the equal counts above mean
    // something.
    EXPECT_EQ(host.Count(msg::kForceClearWorkingSet), loads + 1);
}

TEST_F(Frontpanel, StoredValuesAreBroughtIntoRange)
{
    // Each row holds the stored transparency and scale, then what must be stored after a run: 300
    // is cut to 255 and 7 to 5, while empty texts give the defaults 255 and 1.
    const Texts cases[] = {{L"300", L"7", L"255", L"5"}, {L"-5", L"0.05", L"0", L"0.1"}, {L"", L"", L"255", L"1"}};
    for (const Texts& values : cases)
    {
        SetSetting(L"Interface.transparency", values[0]);
        SetSetting(L"Interface.scale", values[1]);
        // One byte is no skin, so the default is loaded and its path stored; the bad path
        // therefore has to be set again in each round.
        SetSetting(L"Interface.filename", WriteSkin(skins + L"junk.psd", {1}));
        Start();
        Stop();
        EXPECT_EQ(Setting(L"Interface.transparency"), values[2]);
        EXPECT_EQ(Setting(L"Interface.scale"), values[3]);
        EXPECT_EQ(Setting(L"Interface.filename"), defaultSkin);
    }
}

TEST_F(Frontpanel, TheTitleNamesTheTrackAndThePlayState)
{
    host.Answer(msg::kGetTrack, LongText{L"Song"});
    Start();
    const std::pair<PlayMode, std::wstring> cases[] = {
        {PlayMode::Stopped, L"[stopped] Song"}, {PlayMode::Playing, L"Song"}, {PlayMode::Paused, L"[paused] Song"}};
    for (const auto& [mode, title] : cases)
    {
        // Nothing tells the component of the new mode; it has to ask the host again by itself,
        // hence the wait.
        host.Answer(msg::kGetPlayMode, mode);
        EXPECT_TRUE(WaitUntil([&] { return TextOf(window) == title; })) << title;
    }
}

TEST_F(Frontpanel, DroppedSkinsAreLoadedAndOtherFilesGoToThePlaylist)
{
    namespace Drop = msg::DragDrop;
    Start();
    DropFiles(window, {L"C:\\a.mp3"});
    EXPECT_EQ(host.Count(Drop::kFile), 1);

    // The playlist skin comes first in the pack, yet the main window has to pick m.psd.
    const std::wstring pack =
        WritePack(root / "Away.osk", {{L"l.psd", MakePlaylistSkin(9, 9)}, {L"m.psd", MakeSkin(9, 9)}});
    DropFiles(window, {pack, L"C:\\a.mp3"});
    EXPECT_EQ(host.Count(Drop::kMultiFiles), 1);
    EXPECT_EQ(host.Count(Drop::kMultiEnd), 1);
    EXPECT_TRUE(WaitForSkin(pack + L"?m.psd"));

    BYTE keys[256]{};
    // The high bit marks a key as held down. The state belongs to this thread, so it is cleared
    // again after the drop.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    DropFiles(window, {L"C:\\a.mp3", L"C:\\b.mp3"});
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(host.Count(Drop::kMultiFilesEnqueue), 2);
    EXPECT_EQ(host.Count(Drop::kMultiEndEnqueue), 1);
}

TEST_F(Frontpanel, TheMouseIsScaledAndBecomesMenusAndVolume)
{
    float turnedDown = 0;
    host.On(msg::kVolumeDecrease,
            [&](const ComponentMessage& message) { turnedDown = *message.FindParameter(msg::kVolumeDecrease.value); });
    SetSetting(L"Interface.scale", L"2");
    Start();

    // At scale 2 the window's x of 30, 70 and 90 is 15, 35 and 45 in the skin: inside stop, inside
    // repeat and beyond both. The y of 30 becomes 15, within the buttons' height of 20.
    const std::pair<int, Identifier> menus[] = {
        {30, msg::kDisplayStopPopupMenu}, {70, msg::kDisplayRepeatPopupMenu}, {90, msg::DisplayPopupMenu::kAction}};
    for (const auto& [x, menu] : menus)
    {
        SendMessageW(window, WM_RBUTTONUP, 0, MAKELPARAM(x, 30));
        EXPECT_EQ(host.Count(menu), 1) << x;
    }
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
    EXPECT_EQ(host.Count(msg::kStop), 1);

    // The wheel's turn travels in the high word; one notch towards the user lowers the volume by
    // 0.03.
    SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_FLOAT_EQ(turnedDown, 0.03f);
}

TEST_F(Frontpanel, ReloadsInPlaceAndLeavesClosingToTheCore)
{
    SetSetting(L"Interface.filename", WriteSkin(skins + L"a.psd", MakeSkin(40, 40)));
    SetSetting(L"Window.visible", L"false"); // a window manager moves a new window about for a moment
    Start();
    const RECT before = RectOf(window);
    WriteSkin(skins + L"a.psd", MakeSkin(80, 40));
    Command(window, ID_REFRESH);
    ASSERT_TRUE(WaitUntil([&] { return WidthOf(RectOf(window)) == 80; }));
    EXPECT_EQ(RectOf(window).left, before.left);

    // The two requests together yield a single kKill, and the window stays until the host acts on
    // it.
    Command(window, IDCANCEL);
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(host.Count(msg::kKill), 1);
}

} // namespace
} // namespace ovra::test
