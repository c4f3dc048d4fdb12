/*
 * Checks what a core makes of stored settings and what it leaves behind for the next run. Start
 * puts the given values over the loaded ones and then creates the components, so the tests look at
 * the player, the windows and the settings afterwards. The scratch folder lasts for the whole
 * test, which lets several runs follow one another on the same file. A core that was sent kKill
 * still exists until Stop, so its settings can be read after its end.
 */
#include "CoreFixture.h"

namespace ovra::test {
namespace {

using CoreSettings = CoreFixture;

bool IsTopmost(HWND window)
{
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// The folder is empty here, so these are the values that hold without any settings file.
TEST_F(CoreSettings, AFirstStartHoldsTheWelcomeTrackReadyOnTop)
{
    Start();
    EXPECT_EQ(m_host.Ask(msg::kGetLoadedFileName).View(), L"Ovra.mp3");
    EXPECT_EQ(m_core->GetPlayer()->GetFile(), m_host.Ask(msg::kGetWorkingDir).ToString() + L"Ovra.mp3");
    EXPECT_EQ(m_core->GetPlayMode(), PlayMode::Stopped);
    EXPECT_TRUE(m_host.Ask(msg::kGetCrossfade));
    EXPECT_TRUE(IsTopmost(m_core->GetMainWindow()));
    EXPECT_EQ(Setting(L"Core.OnTop"), L"true");
    EXPECT_FALSE(m_core->GetAppWindow().IsTaskbarButtonShown());
}

TEST_F(CoreSettings, StoredValuesAreAppliedWithinTheirRanges)
{
    Start({{L"Volume", L"7.5"},
           {L"Balance", L"-3"},
           {L"Driver", L"0"},
           {L"Equalizer.On", L"TRUE"},
           {L"Equalizer.Band32", L"-20"},
           {L"Equalizer.Band16384", L"900"},
           {L"Core.Crossfade", L"TRUE"},
           {L"Core.CrossfadeTime", L"-99999"},
           {L"Core.OnTop", L"FALSE"},
           {L"Core.ShowInTaskbar", L"true"},
           {L"Core.TrackTitleFormat", L"<%TITL>"},
           {L"LastFile", MakeSong()}});

    const OvraPlayer& player = *m_core->GetPlayer();
    EqualizerBands bands;
    player.GetEqualizer(bands);
    // The stored -20 is raised to 0 and 900 lowered to 100; the eight bands without a value stay
    // at 50.
    EXPECT_EQ(bands, (EqualizerBands{0, 50, 50, 50, 50, 50, 50, 50, 50, 100}));
    EXPECT_TRUE(player.IsEqualizerEnabled());
    // Volume 7.5 is cut to 1.0, and on the next line balance -3 to -1.0.
    EXPECT_EQ(player.GetVolume(), 1.0f);
    EXPECT_EQ(player.GetBalance(), -1.0f);
    EXPECT_EQ(player.GetDriver(), 1);
    EXPECT_FALSE(player.GetCrossfade());
    EXPECT_EQ(player.GetCrossfadeTime(), 10'000);
    EXPECT_FALSE(IsTopmost(m_core->GetMainWindow()));
    EXPECT_TRUE(m_core->GetAppWindow().IsTaskbarButtonShown());
    // The code %TITL is replaced by the title from the song's tags, and the brackets around it
    // stay.
    EXPECT_EQ(m_core->GetNowPlaying().GetDisplayTitle(), L"<Song>");
}

TEST_F(CoreSettings, PlaybackIsTakenUpOnlyWithAutoplay)
{
    struct Case
    {
        const wchar_t* autoplay;
        const wchar_t* state;
        PlayMode mode;
        bool keepsPosition;
    };
    // With autoplay on, an empty state counts as playing. Both values are understood in any case,
    // as TRUE and Paused show.
    const Case cases[] = {
        {L"", L"playing", PlayMode::Stopped, false},
        {L"true", L"", PlayMode::Playing, true},
        {L"TRUE", L"Paused", PlayMode::Paused, true},
        {L"true", L"stopped", PlayMode::Stopped, false},
    };
    const std::wstring song = MakeSong();
    for (const Case& test : cases)
    {
        // The place of the case in the table, which works because test is a reference into the
        // array and not a copy.
        SCOPED_TRACE(&test - cases);
        Start({{L"LastFile", song},
               {L"LastPlayPosition", L"20000"},
               {L"Core.Autoplay", test.autoplay},
               {L"LastPlayState", test.state}});
        EXPECT_EQ(m_core->GetPlayMode(), test.mode);
        // A case that already plays is left alone, to show that it started by itself. The paused
        // one must go on from its stored position.
        if (test.mode != PlayMode::Playing)
            m_host.Send(msg::kPlay);
        ASSERT_TRUE(BeatUntil([&] { return m_host.Ask(msg::kGetLevelLeft) > 0; }));
        // Times are in milliseconds. The check comes at the first audible sound, when a song begun
        // at 0 is still far from 20,000.
        EXPECT_EQ(m_host.Ask(msg::kGetTime) >= 20'000, test.keepsPosition);
    }
}

TEST_F(CoreSettings, APausedPositionOutlastsARunInWhichNothingIsPlayed)
{
    Start({{L"LastFile", MakeSong()},
           {L"LastPlayPosition", L"20000"},
           {L"Core.Autoplay", L"true"},
           {L"LastPlayState", L"paused"}});
    // Waits until the paused player reports a position, so that the kill meets a song that has
    // been taken up.
    ASSERT_TRUE(BeatUntil([&] { return m_host.Ask(msg::kGetTime) > 0; }));
    m_host.Send(msg::kKill);
    EXPECT_EQ(Setting(L"LastPlayState"), L"paused");
    EXPECT_EQ(Setting(L"LastPlayPosition"), L"20000");
}

TEST_F(CoreSettings, NeitherAnUntimelySaveNorARunWithoutAPlayerLosesThem)
{
    Start({{L"Volume", L"0.25"}});
    // The second kill, the change of time mode and the save all come after the core has ended, and
    // must not overwrite what the first kill saved.
    m_host.Send(msg::kKill);
    m_host.Send(msg::kKill);
    m_host.Send(msg::kSetNextTimeMode);
    m_core->SaveSettingsFile();

    // As when the user logs off while the start-up is asking about old skins.
    const UserFolders folders = m_core->GetFolders();
    // The folders were copied above because Stop destroys the core that owns them. The next core
    // ends without having loaded settings or created components.
    Stop();
    OvraCore{GetModuleHandleW(nullptr), folders}.Kill();

    Start({}, OvraCore::Run::Uninstall);
    // The -1.0f is what Ask returns when nobody answers: an uninstall run has no player.
    EXPECT_EQ(m_host.Ask(msg::kGetVolume, -1.0f), -1.0f);
    m_host.Send(msg::kKill);
    EXPECT_EQ(Setting(L"Volume"), L"0.25");
    EXPECT_EQ(Setting(L"HotKeys.Count"), L"12");
}

// The file's own values stay, and a damaged file takes what it lost from the settings that ship, as at a first start.
// One that cannot be read, since another program holds it, gives those settings and is left as it is.
TEST_F(CoreSettings, ADamagedOrUnreadableFileTakesWhatItLacksFromTheShippedSettings)
{
    const std::wstring shown = L"Ovra.Components.frontpanel.Settings.Window.visible";
    const std::wstring left = L"Ovra.Components.frontpanel.Settings.Window.x";
    // The shipped settings lie in the program folder that Start names. They differ from the user's
    // file in x, 160 against 5, so each value tells where it came from.
    m_folder.Write(L"program/Settings.dat", "<Ovra><Core><Settings><Core AutoUpdate=\"false\" /></Settings></Core>"
                                            "<Components><frontpanel><Settings>"
                                            "<Window x=\"160\" visible=\"true\" />"
                                            "</Settings></frontpanel></Components></Ovra>");
    // Ends inside the Window element, after x but before visible, so x can be saved from the cut
    // file and visible cannot.
    const std::string user = "<Ovra><Core><Settings Volume=\"0.25\" /></Core><Components><frontpanel><Settings>"
                             "<Window x=\"5\" ";
    const std::string whole = user + "/></Settings></frontpanel></Components></Ovra>";
    struct Case
    {
        const char* name;
        std::string contents;
        bool held;
        const wchar_t *volume, *playerLeft, *playerShown, *autoUpdate;
        std::string kept; // beside the file
    };
    // A whole file is not topped up: what it lacks stays empty. A cut one keeps its 0.25 and 5,
    // gets the rest from the shipped settings, and its old text is kept beside it. A held one
    // gives shipped values alone.
    const Case cases[] = {
        {"whole", whole, false, L"0.25", L"5", L"", L"", ""},
        {"cut", user, false, L"0.25", L"5", L"true", L"false", user},
        {"held by another program", whole, true, L"", L"160", L"true", L"false", ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::wstring path = m_folder.Write(L"Settings.dat", test.contents);
        // Share mode 0 refuses every other opening of the file for as long as the handle is open.
        UniqueHandle held{test.held ? CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                                    : INVALID_HANDLE_VALUE};
        Start();
        SettingsStore& settings = m_core->GetSettings();
        EXPECT_EQ(settings.CouldNotRead(), test.held);
        EXPECT_EQ(settings.GetValue(L"Ovra.Core.Settings.Volume"), test.volume);
        EXPECT_EQ(settings.GetValue(left), test.playerLeft);
        EXPECT_EQ(settings.GetValue(shown), test.playerShown);
        EXPECT_EQ(Setting(L"Core.AutoUpdate"), test.autoUpdate);

        m_core->SaveSettingsFile();
        held.reset();
        // Saved again now that the file could be written: a run that could not read it must still
        // leave it alone.
        m_core->SaveSettingsFile();
        EXPECT_EQ(ReadBytes(m_folder / L"Settings.damaged.dat"), test.kept);
        if (test.held)
        {
            EXPECT_EQ(ReadBytes(path), test.contents) << "nothing is saved over it in this run";
        }
        // The core ends before the next case writes its file. The damaged copy goes too, since the
        // other cases expect none.
        Stop();
        std::filesystem::remove(m_folder / L"Settings.damaged.dat");
    }
}

} // namespace
} // namespace ovra::test
