// The configuration pages of the real program: each changes the live player, and the change survives a restart.
#include "BareProgram.h"
#include "Framework/Messages/PluginMessages.h"
#include "Resources/PageIds.h"
#include "Resources/ResourceIds.h"
#include "Shell/Registry.h"
#include "Support/Input.h"
#include "Support/MessageBoxes.h"

#include <commctrl.h>

namespace ovra::test {
namespace {

// The values are passed to the tab control as indexes, so their order must be that of the tabs.
enum Tab
{
    Plugins,
    Settings,
    Equalizer,
    HotKeys,
    FileTypes,
    Output
};

class ConfigPages : public BareProgram
{
protected:
    // Shows the window if need be and turns to the tab, leaving its page in m_page for the helpers
    // below. The message is a toggle and would hide a window that is already visible.
    // TCM_SETCURFOCUS is used because, unlike TCM_SETCURSEL, it notifies the parent, which then
    // changes the page.
    void Open(Tab tab)
    {
        const HWND window = m_app.ConfigWindow();
        if (!IsWindowVisible(window))
            m_remote.Send(msg::kToggleEqualizer);
        SendDlgItemMessageW(window, IDC_CONFIG_TABS, TCM_SETCURFOCUS, tab, 0);
        m_page = FindControlOfClass(window, L"#32770");
        ASSERT_TRUE(m_page);
    }

    // The handles of the old process are worthless after this, so Open fetches the page anew.
    void Restart(Tab tab)
    {
        ASSERT_TRUE(m_app.Quit() && m_app.Start());
        Open(tab);
    }

    HWND Item(int id) const { return GetDlgItem(m_page, id); }
    // The text can cross to the other process because Windows copies the strings of standard
    // messages such as WM_SETTEXT and LB_SELECTSTRING.
    LRESULT Send(int id, UINT message, WPARAM wParam = 0, const wchar_t* text = nullptr) const
    {
        return SendMessageW(Item(id), message, wParam, reinterpret_cast<LPARAM>(text));
    }
    // Sends what the control would send after a user's action. Selecting a row or setting the
    // selection by message does not notify the page.
    void Notify(int id, int code) const
    {
        SendMessageW(m_page, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Item(id)));
    }
    void Press(int id) const { Send(id, BM_CLICK); }

    // Answers where the bar comes to rest.
    LRESULT Slide(int id, int position) const
    {
        // By one key press, which moves the bar and tells the page before its next refresh can move it back.
        const auto step = static_cast<int>(position - Send(id, TBM_GETPOS));
        // The line size becomes the whole distance: from 53 to 25 it is 28, and one press of the
        // Up key covers it.
        SendMessageW(Item(id), TBM_SETLINESIZE, 0, std::abs(step));
        Send(id, WM_KEYDOWN, step >= 0 ? VK_DOWN : VK_UP);
        return Send(id, TBM_GETPOS);
    }

    void SelectRow(int list, const wchar_t* text) const
    {
        // Matches the beginning of a row, so the text need not be complete.
        ASSERT_NE(Send(list, LB_SELECTSTRING, -1, text), LB_ERR) << text;
        Notify(list, LBN_SELCHANGE);
    }

    void SelectPreset(const wchar_t* name) const
    {
        // An unknown name gives CB_ERR, which CB_SETCURSEL answers with CB_ERR in turn, so one
        // check covers both steps.
        ASSERT_NE(Send(IDC_PRESETS, CB_SETCURSEL, Send(IDC_PRESETS, CB_FINDSTRINGEXACT, -1, name)), CB_ERR) << name;
        Notify(IDC_PRESETS, CBN_SELCHANGE);
    }

    HWND m_page = nullptr;
};

TEST_F(ConfigPages, SettingsActAtOnceAndAreKept)
{
    ASSERT_TRUE(m_app.Start());
    m_remote.Tell(msg::kLoadFile, MakeSong("Tide", 440));
    Open(Settings);
    EXPECT_TRUE(Send(IDC_CROSSFADE, BM_GETCHECK)) << "nothing is stored, and the player crossfades";
    EXPECT_EQ(TextOf(Item(IDC_CROSSFADE_TIME)), L"1000");

    // Emptying the field brings back the default format, which is then replaced by one that is
    // easy to recognise.
    Send(IDC_TITLE_FORMAT, WM_SETTEXT, 0, L"");
    EXPECT_TRUE(TextOf(Item(IDC_TITLE_FORMAT)).starts_with(L"%IFV1("));
    Send(IDC_TITLE_FORMAT, WM_SETTEXT, 0, L"<\"%TITL\">");
    // Too long on purpose: it is cut to 10000, as checked below. Text set by message does not move
    // the focus, so the page has to be told that the field was left.
    Send(IDC_CROSSFADE_TIME, WM_SETTEXT, 0, L"20000");
    Notify(IDC_CROSSFADE_TIME, EN_KILLFOCUS);
    Press(IDC_CROSSFADE);
    // Near the middle the bar snaps to 0, while -10 is far enough away to stay. The speed likewise
    // goes from 42 to 40 but stays at 37.
    EXPECT_EQ(Slide(IDC_BALANCE, 9), 0);
    EXPECT_EQ(Slide(IDC_BALANCE, -10), -10);
    EXPECT_EQ(Slide(IDC_SCROLL_SPEED, 42), 40);
    EXPECT_EQ(Slide(IDC_SCROLL_SPEED, 37), 37);
    // A change from outside has to reach the bar too, at the page's next refresh.
    m_remote.Tell(msg::kSetVolume, 0.53f);
    EXPECT_TRUE(WaitUntil([&] { return Send(IDC_VOLUME, TBM_GETPOS) == 53; }));
    Slide(IDC_VOLUME, 25);

    // The same checks run twice, first on the live player and then on what a new process has read
    // back. The balance of -10 becomes -0.1 and the volume of 25 becomes 0.25.
    for (const bool restarted : {false, true})
    {
        SCOPED_TRACE(restarted);
        if (restarted)
            Restart(Settings);
        EXPECT_TRUE(WaitUntil([&] { return m_remote.Ask(msg::kGetTrack).View().ends_with(L"<\"Tide\">"); }));
        EXPECT_FLOAT_EQ(m_remote.Ask(msg::kGetVolume), 0.25f);
        EXPECT_FLOAT_EQ(m_remote.Ask(msg::kGetBalance), -0.1f);
        EXPECT_FALSE(m_remote.Ask(msg::kGetCrossfade));
        EXPECT_EQ(TextOf(Item(IDC_CROSSFADE_TIME)), L"10000");
        EXPECT_EQ(Send(IDC_SCROLL_SPEED, TBM_GETPOS), 37);
    }

    ASSERT_TRUE(m_app.Quit());
    m_app.SaveSettings({{kCoreSettings + L"Core.Crossfade", L"True"}});
    ASSERT_TRUE(m_app.Start());
    Open(Settings);
    EXPECT_TRUE(Send(IDC_CROSSFADE, BM_GETCHECK)) << "what is stored shows, in whatever case";

    const ExpectedMessageBox noServer{L"Unable to connect?"};
    Press(IDC_CHECK_NOW);
    // The button gets its usual words back when the check is over.
    EXPECT_TRUE(noServer.Wait() && WaitUntil([&] { return TextOf(Item(IDC_CHECK_NOW)) == L"&Check Now"; }));
    Press(IDC_TITLE_HELP);
    const HWND help = WaitForWindow(L"Track Title Format Help");
    EXPECT_TRUE(help);
    // Leaving the page has to close the help window that it opened.
    Open(Plugins);
    EXPECT_FALSE(IsWindow(help));
}

TEST_F(ConfigPages, AnEqualiserBandIsHeardAndPresetsAreKnownByTheirWholeName)
{
    const Recorder recorder;
    // The lower bound keeps silence from passing as a cut. The uncut tone peaks at about 0.5.
    const auto isCut = [](const Sound& sound) { return sound.Level() > 0.05 && sound.Peak() < 0.15; };
    const std::wstring song = MakeSong("Tide", 1024);
    ASSERT_TRUE(m_app.Start());
    // A preset that cannot be read and whose name begins like that of a good one, so a search by
    // prefix could confuse the two.
    WriteBytes(OvraApp::UserDataFolder() / "Equalizer Presets/Acoustic2.oep", "no preset");
    Play(song);
    Open(Equalizer);
    Press(IDC_EQUALIZER_ON);
    EXPECT_TRUE(recorder.WaitFor([](const Sound& sound) { return sound.Level() > 0.45; }));
    // The bar grows downwards, so 100 is its lowest point and the deepest cut.
    Slide(IDC_FIRST_BAND + 5, 100);
    EXPECT_TRUE(recorder.WaitFor(isCut));

    Restart(Equalizer);
    // Nothing may still be sounding from before the restart, or the next check could pass on the
    // old process's tone.
    ASSERT_TRUE(recorder.WaitForSilence());
    Play(song);
    EXPECT_TRUE(recorder.WaitFor(isCut));
    EXPECT_EQ(TextOf(Item(IDC_PRESETS)), L"Manual");

    SelectPreset(L"Acoustic");
    // Choosing the unreadable preset must leave the one before it in force, also after the
    // restart.
    SelectPreset(L"Acoustic2");
    Restart(Equalizer);
    EXPECT_EQ(TextOf(Item(IDC_PRESETS)), L"Acoustic");
    // Positions run against the preset's values, so a stored 57 puts the bar at 43.
    EXPECT_EQ(Send(IDC_FIRST_BAND, TBM_GETPOS), 100 - 57);
}

TEST_F(ConfigPages, MonoOutputIsHeard)
{
    const Recorder recorder;
    const auto isOnBothSides = [](const Sound& sound) { return sound.Channel(1).Level() > 0.1; };
    const std::filesystem::path song = m_folder / "left.flac";
    // Only the left channel is filled, which leaves the right one silent until the output is mixed
    // to mono.
    Ffmpeg({"-i", WriteTone(m_folder / "a.wav", {.seconds = 60}), "-af", "pan=stereo|c0=c0", song});
    ASSERT_TRUE(m_app.Start());
    Play(song.wstring());
    ASSERT_TRUE(recorder.WaitForPitch(440));
    EXPECT_FALSE(isOnBothSides(recorder.Listen(0.3)));

    // A position well into the song tells going on after the output has changed from starting
    // again.
    m_remote.Tell(msg::kSetTime, 15000u);
    Open(Output);
    EXPECT_FALSE(GetWindowLongW(Item(IDC_16_BIT), GWL_STYLE) & WS_TABSTOP) << "tabbing onto it would choose it";
    Press(IDC_MONO);
    Press(IDC_16_BIT);
    EXPECT_TRUE(recorder.WaitFor(isOnBothSides));
    EXPECT_GE(m_remote.Ask(msg::kGetTime), 15000);
    Restart(Output);
    EXPECT_TRUE(Send(IDC_MONO, BM_GETCHECK) && Send(IDC_16_BIT, BM_GETCHECK));
    // Compares the number attached to the selected row, which need not be its index.
    EXPECT_EQ(Send(IDC_DEVICES, CB_GETITEMDATA, Send(IDC_DEVICES, CB_GETCURSEL)), 1);
}

TEST_F(ConfigPages, AHotKeyIsGivenNewKeys)
{
    ASSERT_TRUE(m_app.Start());
    Open(HotKeys);
    SelectRow(IDC_KEY_LIST, L"Toggle Mute");
    Click(Item(IDC_KEY_BEGIN));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(Item(IDC_KEY_CHOICE)); }));

    // Cancelling leaves the focus on the button, where the Enter key presses it.
    Press(IDC_KEY_CANCEL);
    PressKeys("Return");
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(Item(IDC_KEY_CHOICE)); }));
    {
        // Alt with a letter brings up a warning. Answering No has to leave the choice open with
        // nothing assigned, and the block ends the expectation before the second attempt.
        const ExpectedMessageBox warning{L"Windows Menu key", IDNO};
        Send(IDC_KEY_CHOICE, HKM_SETHOTKEY, MAKEWORD('K', HOTKEYF_ALT));
        Press(IDC_KEY_ASSIGN);
    }
    ASSERT_TRUE(IsWindowVisible(Item(IDC_KEY_CHOICE)));
    Send(IDC_KEY_CHOICE, HKM_SETHOTKEY, MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_SHIFT));
    Press(IDC_KEY_ASSIGN);

    const auto mutes = [&] {
        // Gives the program the focus, without which its hot keys may not arrive.
        Click(Item(IDC_KEY_LIST));
        PressKeys("ctrl+shift+k");
        return WaitUntil([&] { return m_remote.Ask(msg::kGetMute); });
    };
    EXPECT_TRUE(mutes());
    Restart(HotKeys);
    EXPECT_TRUE(mutes());

    Press(IDC_KEY_TOGGLE_ALL);
    SelectRow(IDC_KEY_LIST, L"Stop");
    // The button now offers to enable the key, so the toggle above has switched it off.
    EXPECT_EQ(TextOf(Item(IDC_KEY_TOGGLE)), L"&Enable");
}

TEST_F(ConfigPages, APluginIsDisabledEnabledAndUninstalled)
{
    const std::filesystem::path shelf = m_app.ProgramFolder() / "Plugins/Shelf.dll";
    const auto isLoaded = [&] {
        // Stays 0 if no library plug-in is there to answer.
        int active = 0;
        m_remote.SendTo(ToComponentType(component_type::kLibrary), msg::kIsActive, msg::kIsActive.value(active));
        return active == 1;
    };
    ASSERT_TRUE(m_app.Start());
    // Copied after the start, so only the opening of the page can have found it.
    std::filesystem::copy(BuildFolder() / "Plugins/Shelf.dll", shelf);
    Open(Plugins);
    ASSERT_TRUE(isLoaded()) << "opening the page finds it";

    SelectRow(IDC_PLUGIN_LIST, L"Shelf");
    Press(IDC_PLUGIN_TOGGLE);
    EXPECT_FALSE(isLoaded());
    Restart(Plugins);
    EXPECT_FALSE(isLoaded());
    SelectRow(IDC_PLUGIN_LIST, L"Shelf");
    EXPECT_EQ(TextOf(Item(IDC_PLUGIN_TOGGLE)), L"&Enable");
    Press(IDC_PLUGIN_TOGGLE);
    EXPECT_TRUE(isLoaded());

    const ExpectedMessageBox question{L"permanently Uninstall Shelf", IDYES};
    // Posted, because a sent message would not return until the menu had closed. The -1 is what
    // Windows passes when a menu is called up from the keyboard.
    PostMessageW(m_page, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Item(IDC_PLUGIN_LIST)), -1);
    const HWND menu = WaitForWindow([](HWND window) { return ClassOf(window) == L"#32768"; });
    PostMessageW(menu, WM_CHAR, 'i', 0);
    // The remaining row is the test remote.
    EXPECT_TRUE(WaitUntil([&] { return !exists(shelf) && Send(IDC_PLUGIN_LIST, LB_GETCOUNT) == 1; }));
}

TEST_F(ConfigPages, APluginThatCannotBeMadeIsListedAsInvalidAndThePlayerGoesOn)
{
    // Must be in place before the start, so that the program meets the failing plug-in while
    // loading the others.
    std::filesystem::copy(BuildFolder() / "TestPlugins/ThrowingPlugin.dll",
                          m_app.ProgramFolder() / "Plugins/throwing.dll");
    const Recorder recorder;
    ASSERT_TRUE(m_app.Start());
    Open(Plugins);
    EXPECT_NE(Send(IDC_PLUGIN_LIST, LB_FINDSTRINGEXACT, -1, L"Invalid Plugin: throwing.dll"), LB_ERR);

    Play(MakeSong("Tide", 440));
    EXPECT_TRUE(recorder.WaitForPitch(440));
}

TEST_F(ConfigPages, AssociatingAndUninstallingLeaveAnotherProgramsTypesAsTheyWere)
{
    // Reads the default value of a key under the user's classes; a missing key gives an empty
    // string.
    const auto ownerOf = [](const wchar_t* name) {
        return ReadRegistryString(HKEY_CURRENT_USER, kClassesKey + name).value_or(L"");
    };
    SetRegistryString(HKEY_CURRENT_USER, kClassesKey + L".mp3", nullptr, L"Other.Mp3");
    SetRegistryString(HKEY_CURRENT_USER, kClassesKey + L".ogg", nullptr, L"Other.Ogg");
    ASSERT_TRUE(m_app.Start());
    Open(FileTypes);
    SelectRow(IDC_TYPE_LIST, L".mp3");
    Press(IDC_TYPE_TOGGLE);
    EXPECT_EQ(ownerOf(L".mp3"), L"Ovra.AudioFile");
    Press(IDC_TYPE_TOGGLE_ALL); // which now disassociates
    // The earlier owner of .mp3 has to be put back, not just removed, and .ogg must not have been
    // touched.
    EXPECT_EQ(ownerOf(L".mp3") + ownerOf(L".ogg"), L"Other.Mp3Other.Ogg");

    Press(IDC_TYPE_TOGGLE_ALL);
    Press(IDC_INTEGRATE_EXPLORER);
    Restart(FileTypes);
    EXPECT_TRUE(Send(IDC_INTEGRATE_EXPLORER, BM_GETCHECK));
    ASSERT_TRUE(m_app.Quit());
    // Such a run registers one more type and exits at once, without the player being open.
    EXPECT_EQ(m_app.Run({L"/RegExt=.tune"}), 0u);
    EXPECT_EQ(ownerOf(L".ogg") + ownerOf(L".tune"), L"Ovra.AudioFileOvra.AudioFile");
    EXPECT_NE(ownerOf(L"Directory\\Shell\\Ovra.Play"), L"");

    const ExpectedMessageBox userFiles{L"Delete all User files", IDNO};
    EXPECT_EQ(m_app.Run({L"uninstall"}), 0u);
    EXPECT_EQ(ownerOf(L".mp3") + ownerOf(L".ogg"), L"Other.Mp3Other.Ogg");
    // These had no earlier owner, so nothing may be left. The joined text is empty only if each
    // part is.
    EXPECT_EQ(ownerOf(L".tune") + ownerOf(L"Ovra.AudioFile") + ownerOf(L"Directory\\Shell\\Ovra.Play"), L"");
}

} // namespace
} // namespace ovra::test
