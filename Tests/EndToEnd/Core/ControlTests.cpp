// The ways in which the user reaches the program without a skin: hot keys, media keys, the tray icon and the menus.
#include "BareProgram.h"

#include "Framework/Messages/PluginMessages.h"
#include "Support/Input.h"

namespace ovra::test {
namespace {

constexpr UINT kTrayMessage = 32778;

class Control : public BareProgram
{
protected:
    void SetUp() override { ASSERT_TRUE(m_app.Start()); }

    // Stands in for the shell, which reports the mouse message in lParam. It is posted because a
    // right click opens a menu, and sending would wait until that closed.
    void OnTrayIcon(UINT mouseMessage) const { PostMessageW(m_app.ConfigWindow(), kTrayMessage, 0, mouseMessage); }

    static HWND WaitForMenu()
    {
        return WaitForWindow([](HWND window) { return ClassOf(window) == L"#32768"; });
    }

    // Types the item's letter into the menu that is about to open.
    static void Choose(char letter)
    {
        const HWND menu = WaitForMenu();
        ASSERT_TRUE(menu);
        PostMessageW(menu, WM_CHAR, letter, 0);
        // Otherwise the next search for a menu could find this one while it is closing.
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(menu); }));
    }

    void ChooseFromTray(char letter) const
    {
        OnTrayIcon(WM_RBUTTONUP);
        Choose(letter);
    }

    // Under Wine, hot keys arrive only while one of the program's windows has the focus.
    void FocusConfigWindow() const
    {
        ChooseFromTray('c');
        ASSERT_TRUE(WaitForWindow(L"Ovra Configuration"));
        // Opening the window is not enough; a real click brings it to the foreground.
        Click(PointIn(m_app.ConfigWindow(), 20, 375));
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == m_app.ConfigWindow(); }));
    }

    // Polls the stored settings, since the program writes them in its own time.
    static bool IsSaved(const wchar_t* name, std::wstring_view value)
    {
        return WaitUntil([&] { return OvraApp::SavedSetting(kCoreSettings + name) == value; });
    }
};

TEST_F(Control, HotKeysPauseResumeAndStop)
{
    const Recorder recorder;
    Play(MakeSong("Song", 440));
    // Has to come before the keys are pressed, while the song is already playing.
    FocusConfigWindow();
    ASSERT_TRUE(recorder.WaitForPitch(440));

    PressKeys("ctrl+alt+Home");
    EXPECT_TRUE(CaptionBecomes(L"[paused] Band - Song"));
    EXPECT_TRUE(recorder.WaitForSilence());
    PressKeys("ctrl+alt+Insert");
    EXPECT_TRUE(recorder.WaitForPitch(440));
    PressKeys("ctrl+alt+End");
    EXPECT_TRUE(CaptionBecomes(L"[stopped] Band - Song"));
    EXPECT_TRUE(recorder.WaitForSilence());
}

TEST_F(Control, MediaKeysReachThePlaylistAndThePlayer)
{
    // Imitates the shell's notice of a media key: the high word holds the command together with
    // the bits for the kind of device. It is sent, not posted, so the result can be checked as
    // soon as it returns.
    const auto press = [&](int command) {
        SendMessageW(AppWindow(), RegisterWindowMessageW(L"SHELLHOOK"), HSHELL_APPCOMMAND,
                     MAKELPARAM(0, command | FAPPCOMMAND_OEM));
    };
    press(APPCOMMAND_MEDIA_NEXTTRACK);
    EXPECT_EQ(m_remote.Count(msg::kNext), 1);

    m_remote.Tell(msg::kLoadFile, MakeSong("Song", 440));
    press(APPCOMMAND_MEDIA_PLAY_PAUSE);
    ASSERT_TRUE(WaitUntil([&] { return m_remote.Ask(msg::kGetTime) > 0; }));
    const int before = m_remote.Ask(msg::kGetTime);
    press(APPCOMMAND_MEDIA_FAST_FORWARD);
    // The jump is five seconds; the 100 ms allow for a seek that lands a little early.
    EXPECT_GE(m_remote.Ask(msg::kGetTime), before + 4900);
}

TEST_F(Control, OneClickOnTheTrayIconPausesAndTwoHideTheWindows)
{
    Play(MakeSong("Song", 440));
    OnTrayIcon(WM_LBUTTONUP);
    EXPECT_TRUE(CaptionBecomes(L"[paused] Band - Song"));

    FocusConfigWindow();
    // The first pair of clicks hides the windows and the second brings them back.
    for (const bool shown : {false, true})
    {
        OnTrayIcon(WM_LBUTTONUP);
        OnTrayIcon(WM_LBUTTONUP);
        EXPECT_TRUE(WaitUntil([&] { return (IsWindowVisible(m_app.ConfigWindow()) != 0) == shown; }));
    }
    // Long enough for a click wrongly taken as a single one to act, so the pause from the first
    // click must still hold.
    PumpFor(std::chrono::milliseconds{2 * GetDoubleClickTime()});
    EXPECT_EQ(m_remote.Ask(msg::kGetPlayMode), PlayMode::Paused);
}

TEST_F(Control, ASecondStartBringsTheMinimisedWindowsBack)
{
    FocusConfigWindow();
    m_remote.Send(msg::kToggleMinimizeRestore);
    ASSERT_FALSE(IsWindowVisible(m_app.ConfigWindow()));

    // The second process ends at once with 0 and leaves the work to the one already running.
    EXPECT_EQ(m_app.Run({}), 0u);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(m_app.ConfigWindow()) && !IsIconic(AppWindow()); }));
}

TEST_F(Control, TheTrayMenuCarriesOutItsOwnItemsAndPassesOnThoseOfPlugins)
{
    ChooseFromTray('m');
    EXPECT_TRUE(WaitUntil([&] { return m_remote.Ask(msg::kGetMute); }));

    ChooseFromTray('t');
    // The choice has to reach both the stored setting and the window itself.
    EXPECT_TRUE(IsSaved(L"Core.OnTop", L"false"));
    EXPECT_FALSE(GetWindowLongPtrW(AppWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST);

    // Filled in by the program. Choosing the item is then broadcast for the plug-in to act on.
    unsigned id = 0;
    m_remote.Send(msg::AddMenuItem::kAction, msg::AddMenuItem::kDisplayName(LabelText{L"&Zither"}),
                  msg::AddMenuItem::kId(id));
    EXPECT_EQ(id, 12u);
    ChooseFromTray('z');
    EXPECT_TRUE(IsBroadcast(msg::kTriggerMenuItem));

    ChooseFromTray('x');
    EXPECT_TRUE(m_app.WaitForExit());
    // Leaving by the menu must tell plug-ins to save and to end, each just once.
    EXPECT_EQ(m_remote.Count(msg::kForceSettingsSave), 1);
    EXPECT_EQ(m_remote.Count(msg::kKill), 1);
}

TEST_F(Control, TheStopAndRepeatMenusCarryOutTheChoice)
{
    // Posted, so that the test can go on to choose from the menu while the program is still
    // showing it.
    m_remote.Post(msg::kDisplayStopPopupMenu, msg::kDisplayStopPopupMenu.value(POINT{100, 100}));
    Choose('a');
    EXPECT_TRUE(WaitUntil([&] { return m_remote.Ask(msg::kGetStopAfterCurrent); }));

    m_remote.Post(msg::kDisplayRepeatPopupMenu, msg::kDisplayRepeatPopupMenu.value(POINT{100, 100}));
    Choose('t');
    EXPECT_TRUE(IsBroadcast(msg::Repeat::kSet));
}

TEST_F(Control, EscapeHidesTheConfigurationWindowAndSaves)
{
    FocusConfigWindow();
    // A value of its own, changed only in memory so far, shows that Escape causes the saving.
    m_remote.SetSetting(kCoreSettings + L"Note", L"kept");
    PressKeys("Escape");
    EXPECT_TRUE(IsSaved(L"Note", L"kept"));
    // The window is hidden but not destroyed, so it can be shown again.
    EXPECT_TRUE(IsWindow(m_app.ConfigWindow()));
    EXPECT_FALSE(IsWindowVisible(m_app.ConfigWindow()));
}

TEST_F(Control, TheAboutBoxShowsTheVersion)
{
    OnTrayIcon(WM_RBUTTONUP);
    const HWND menu = WaitForMenu();
    // Chosen with the mouse at the top of the menu, where the first item lies, and not by letter
    // as elsewhere.
    Click(PointIn(menu, 40, 10));

    const HWND box = WaitForWindow(L"About Ovra");
    ASSERT_TRUE(box);
    EXPECT_TRUE(FindControl(box, L"Version 1.0 (build 127)"));
    Click(FindControl(box, L"Close"));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
}

} // namespace
} // namespace ovra::test
