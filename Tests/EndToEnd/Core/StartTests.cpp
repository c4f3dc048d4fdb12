// Starting and ending: arguments, further instances, what survives a restart, and the runs that only do a job.
#include "BareProgram.h"

#include "Support/MessageBoxes.h"

namespace ovra::test {
namespace {

namespace fs = std::filesystem;

class Start : public BareProgram
{
protected:
    // The programs that a test starts inherit its working directory.
    Start() { fs::current_path(m_folder.Path()); }
    // The folder is left before the base class is destroyed, since Windows does not remove a
    // folder that is the working directory of a process.
    ~Start() override { fs::current_path(BuildFolder()); }
};

// Relative names are to arrive as full paths, both from the first instance and from a later one
// that hands its argument over and ends with 0.
TEST_F(Start, RelativePathsAreHandedOverWhereverTheProgramIs)
{
    const std::wstring first = MakeSong("First", 440, 1);
    const std::wstring second = MakeSong("Second one", 440, 1);
    ASSERT_TRUE(m_app.Start({L"First.flac"}));
    ASSERT_TRUE(IsBroadcast(msg::DragDrop::kFile));
    EXPECT_EQ(m_remote.LastFileOf(msg::DragDrop::kFile), first);

    EXPECT_EQ(m_app.Run({L"/enqueue", L".\\Second one.flac"}), 0u);
    EXPECT_EQ(m_remote.LastFileOf(msg::DragDrop::kFileEnqueue), second);

    // An instance without arguments has nothing to hand over, so the count stays at the two files
    // from before.
    EXPECT_EQ(m_app.Run({}), 0u);
    EXPECT_EQ(m_remote.Count(msg::DragDrop::kFile) + m_remote.Count(msg::DragDrop::kFileEnqueue), 2);
    EXPECT_TRUE(m_app.IsRunning());
}

// This is how Explorer opens a selection of files.
TEST_F(Start, InstancesStartedTogetherLoseNoArgument)
{
    const fs::path program = m_app.ProgramFolder() / "Ovra.exe";
    const Process instances[] = {Process{program, {L"http://a/1"}}, Process{program, {L"http://a/2"}},
                                 Process{program, {L"http://a/3"}}};
    // Which instance comes first is left to chance, and a file may arrive to be played or to be
    // enqueued, so only the sum of both is checked.
    EXPECT_TRUE(WaitUntil(
        [&] { return m_remote.Count(msg::DragDrop::kFile) + m_remote.Count(msg::DragDrop::kFileEnqueue) == 3; }));
    EXPECT_TRUE(WaitUntil([&] { return std::ranges::count_if(instances, &Process::IsRunning) == 1; }));

    PostMessageW(FindWindowW(L"OvraWindowClass", nullptr), WM_CLOSE, 0, 0);
    for (const Process& instance : instances)
        EXPECT_EQ(instance.WaitForExit(), 0u);
}

TEST_F(Start, AMalformedHandOverAndACancelledLogOffDoNoHarm)
{
    ASSERT_TRUE(m_app.Start());
    // Two characters without a terminator: a reader has to go by the size in the block, not look
    // for an end. The other block has no data at all.
    wchar_t unterminated[] = {L'a', L'b'};
    for (COPYDATASTRUCT block : {COPYDATASTRUCT{5, 0, nullptr}, COPYDATASTRUCT{5, sizeof(unterminated), unterminated}})
        SendMessageW(m_app.ConfigWindow(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block));
    // FALSE says that the session does not end after all, so nothing may be saved and the program
    // goes on.
    SendMessageW(AppWindow(), WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(m_remote.Count(msg::DragDrop::kFile), 0);
    EXPECT_EQ(OvraApp::SavedSetting(kCoreSettings + L"Volume"), L"");

    // Windows may end the process as soon as this message has been answered.
    SendMessageW(AppWindow(), WM_ENDSESSION, TRUE, 0);
    // Checked before waiting for the exit: the settings must be on disk by the time the message
    // has been answered.
    EXPECT_EQ(OvraApp::SavedSetting(kCoreSettings + L"Volume"), L"1.00");
    EXPECT_TRUE(m_app.WaitForExit());
}

TEST_F(Start, SettingsSurviveARestart)
{
    const std::wstring song = MakeSong("Song", 440);
    // No two values are alike, so bands restored in a wrong order or shifted by one would show.
    const EqualizerBands bands{0, 10, 20, 30, 40, 60, 70, 80, 90, 100};
    ASSERT_TRUE(m_app.Start());
    Play(song);
    m_remote.Tell(msg::kSetTime, 30'000u);
    m_remote.Tell(msg::kSetVolume, 0.25f);
    m_remote.Tell(msg::kSetBalance, -0.5f);
    m_remote.Send(msg::Equalizer::kSet, msg::Equalizer::kValues(EqualizerBands{bands}), msg::Equalizer::kEnabled(true));
    m_remote.Send(msg::kCrossfadeToggle);
    m_remote.Send(msg::kSetNextTimeMode);
    m_remote.SetSetting(kCoreSettings + L"Core.Autoplay", L"true");
    ASSERT_TRUE(WaitUntil([&] { return m_remote.Ask(msg::kGetTime) > 30'000; }));
    m_remote.Send(msg::kPause);
    ASSERT_TRUE(m_app.Quit());

    ASSERT_TRUE(m_app.Start());
    EXPECT_TRUE(CaptionBecomes(L"[paused] Band - Song"));
    EXPECT_TRUE(WaitUntil([&] { return m_remote.Ask(msg::kGetTime) >= 30'000; }));
    // The minus sign shows that the time mode was kept, and the digits allow 20 to 29 seconds to
    // the end.
    EXPECT_TRUE(m_remote.Ask(msg::kGetTimeString).View().starts_with(L"-00:2"));
    // 0.25 and -0.5 are exact in binary, so they can be compared for equality even after being
    // stored as text.
    EXPECT_EQ(m_remote.Ask(msg::kGetVolume), 0.25f);
    EXPECT_EQ(m_remote.Ask(msg::kGetBalance), -0.5f);
    EXPECT_FALSE(m_remote.Ask(msg::kGetCrossfade));
    EXPECT_TRUE(m_remote.Ask(msg::kGetEqualizerEnabled));
    EqualizerBands restored{};
    m_remote.Send(msg::Equalizer::kGet, msg::Equalizer::kValues(restored));
    EXPECT_EQ(restored, bands);
}

TEST_F(Start, InstallRemovesWhatIsOutdatedButAnAddressCannotAskForIt)
{
    const fs::path outdated = m_app.ProgramFolder() / "Plugins" / "playlist.dll";
    constexpr wchar_t kKey[] = L"Software\\Classes\\Ovra.SkinFile";
    WriteBytes(outdated, "old");
    UniqueKey key;
    // The key is given a subkey because a plain delete of a registry key fails while it has one;
    // the whole branch has to go.
    RegCreateKeyW(HKEY_LOCAL_MACHINE, (std::wstring{kKey} + L"\\shell").c_str(), key.put());

    // The address ends in the word "install", which must be taken as part of something to play and
    // not as the switch.
    ASSERT_TRUE(m_app.Start({L"http://radio.example/install"}));
    ASSERT_TRUE(m_app.Quit());
    EXPECT_TRUE(fs::exists(outdated));

    EXPECT_EQ(m_app.Run({L"/install"}), 0u);
    EXPECT_FALSE(fs::exists(outdated));
    EXPECT_NE(RegOpenKeyW(HKEY_LOCAL_MACHINE, kKey, key.put()), ERROR_SUCCESS);
}

TEST_F(Start, UninstallEndsARunningInstanceAndDeletesTheUsersFilesOnlyWhenTold)
{
    ASSERT_TRUE(m_app.Start());
    EXPECT_EQ(m_app.Run({L"uninstall"}), 0u);
    ASSERT_TRUE(m_app.WaitForExit());

    const fs::path settings = OvraApp::UserDataFolder() / "Settings.dat";
    const auto written = fs::last_write_time(settings);
    for (const int answer : {IDNO, IDYES})
    {
        // On the first pass this is the file as the program left it; on the second it shows that
        // the answer No changed nothing.
        EXPECT_EQ(fs::last_write_time(settings), written);
        const ExpectedMessageBox question{L"Delete all User files", answer};
        // Written with a capital here and without one above: both spellings must be understood.
        EXPECT_EQ(m_app.Run({L"Uninstall"}), 0u);
    }
    EXPECT_FALSE(fs::exists(OvraApp::UserDataFolder()));
    EXPECT_FALSE(fs::exists(OvraApp::DocumentsFolder()));
    EXPECT_TRUE(fs::exists(m_app.ProgramFolder() / "Ovra.mp3"));
}

} // namespace
} // namespace ovra::test
