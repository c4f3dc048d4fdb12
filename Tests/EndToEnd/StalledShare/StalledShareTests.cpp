// The whole program with a file on a share that no longer answers: neither its start, nor its interface, nor other
// files, nor its end wait for that file for good.
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Settings/SettingsDocument.h"
#include "Remote/Remote.h"
#include "ShareProbes.h"
#include "Songbook/Files/PlaylistFiles.h"
#include "Support/Desktop.h"
#include "Support/MessageBoxes.h"
#include "Support/OvraApp.h"
#include "Support/Recorder.h"
#include "Support/StalledShare.h"

#include <gtest/gtest.h>

#include <atomic>
#include <list>
#include <thread>

namespace ovra::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::duration_cast;
using std::chrono::milliseconds;

const std::wstring kCoreSettings = L"Ovra.Core.Settings.";

class ShareThatNeverAnswers : public testing::Test
{
protected:
    // A tone at half of full scale, tagged as a song by "Band".
    std::wstring MakeSong(const std::string& title, double pitch) const
    {
        const fs::path song = m_music / (title + ".flac");
        Ffmpeg({"-i", WriteTone(m_music / "tone.wav", {.pitch = pitch, .seconds = 120}), "-metadata", "artist=Band",
                "-metadata", "title=" + title, song});
        return song;
    }

    // Hands over as a later instance does, and leaves that instance to end by itself.
    const Process& HandOver(const std::vector<std::wstring>& arguments)
    {
        return m_later.emplace_back(m_app.ProgramFolder() / "Ovra.exe", arguments);
    }

    // Every opening that a tag read, a length measurement or a channel may make.
    StalledShare m_share{16, L"Stalled.mp3"};
    TempFolder m_music;
    Remote m_remote;
    OvraApp m_app{{.settings = {{kCoreSettings + L"Core.Crossfade", L"false"}}, .extraPlugins = {Remote::Plugin()}}};
    ProgramWindows m_windows{m_app};
    std::list<Process> m_later;
};

TEST_F(ShareThatNeverAnswers, AsTheLastFileHoldsUpNeitherTheStartNorTheNextFile)
{
    const std::wstring song = MakeSong("Song", 440);
    m_app.SaveSettings({{kCoreSettings + L"LastFile", m_share.Path()}, {kCoreSettings + L"Core.Autoplay", L"true"}});
    // It cannot be played, and is in no playlist that could skip it.
    const ExpectedMessageBox error{L"Error playing:\n" + m_share.Path()};

    const auto start = Clock::now();
    ASSERT_TRUE(m_app.Start());
    EXPECT_TRUE(
        WaitUntil([&] { return m_windows.Main() && m_windows.Playlist(); }, std::max(5'000ms - Since(start), 0ms)))
        << "The windows did not show within 5 s.";
    std::cout << "The windows showed " << Since(start).count() << " ms after the start.\n";

    ASSERT_TRUE(error.Wait());
    EXPECT_GT(m_share.Openings(), 0);
    const Recorder recorder;
    EXPECT_EQ(m_app.Run({song}), 0u);
    EXPECT_TRUE(recorder.WaitForPitch(440));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(m_windows.App()) == L"Band - Song"; })) << TextOf(m_windows.App());
    EXPECT_TRUE(WaitUntil([&] { return TextOf(m_windows.Main()).ends_with(L"Band - Song"); }))
        << TextOf(m_windows.Main());
}

TEST_F(ShareThatNeverAnswers, HandedOverWhileAFilePlaysLeavesTheInterfaceAnsweringAndTheFilePlaying)
{
    const std::wstring song = MakeSong("Song", 440);
    const std::wstring control = MakeSong("Control", 330);
    ASSERT_TRUE(m_app.Start({song}));
    const Recorder recorder;
    ASSERT_TRUE(recorder.WaitForPitch(440));

    // The control: a file of the local drive handed over the same way.
    const milliseconds awake = LongestAnswerWhile(
        m_app.ConfigWindow(),
        [&] {
            EXPECT_EQ(HandOver({L"/enqueue", control}).WaitForExit(), 0u);
            EXPECT_TRUE(m_windows.PlaylistShows(2));
        },
        4s);
    const auto handedOver = Clock::now();
    const Process* later = nullptr;
    // Each wait for the file is over within the interface's patience, and the next ones for it are answered at once.
    const milliseconds stalled = LongestAnswerWhile(
        m_app.ConfigWindow(),
        [&] {
            later = &HandOver({L"/enqueue", m_share.Path()});
            EXPECT_TRUE(m_share.WaitForOpenings(1)) << "The hold did not reach the program.";
        },
        4s);
    ExpectOneFileWaitAtMost({{"handing over a file", awake, stalled}});

    EXPECT_EQ(later->WaitForExit(), 0u);
    EXPECT_TRUE(m_windows.PlaylistShows(3));
    const Sound heard = recorder.Recorded();
    const double fromHandOver = heard.Seconds() - Since(handedOver).count() / 1000.0;
    EXPECT_LT(heard.Slice(fromHandOver, heard.Seconds()).LongestGap(), 0.5);
    EXPECT_TRUE(recorder.WaitFor([](const Sound& sound) { return sound.LevelAt(440) > 0.4; }));
    EXPECT_EQ(m_remote.Ask(msg::kGetLoadedFileName).View(), song);
}

TEST_F(ShareThatNeverAnswers, InThePlaylistAndTheLibraryLetsTheProgramEndWithEverythingSaved)
{
    const std::wstring song = MakeSong("Song", 440);
    m_app.SaveSettings({{L"Ovra.Components.shelf.Settings.Window.visible", L"true"}});
    const fs::path playlists = OvraApp::DocumentsFolder() / "Playlists";
    fs::create_directories(playlists);
    const StalledFolderFile inLibrary{playlists / "Stalled.wpl"};

    ASSERT_TRUE(m_app.Start({song}));
    ASSERT_TRUE(Recorder{}.WaitForPitch(440));
    EXPECT_EQ(HandOver({L"/enqueue", m_share.Path()}).WaitForExit(), 0u);
    ASSERT_TRUE(m_share.WaitForOpenings(1));
    // The library's scan waits in its read.
    ASSERT_TRUE(WaitUntil([&] { return inLibrary.IsBeingRead(); }));
    EXPECT_TRUE(m_windows.PlaylistShows(2));
    m_remote.Tell(msg::kSetVolume, 0.25f);

    // The sound stops at the close, before the plug-ins have ended, one of them slowly.
    m_remote.SlowItsEnd(2s);
    const Recorder recorder;
    ASSERT_TRUE(recorder.WaitForPitch(440));
    const double closedAt = recorder.Recorded().Seconds();
    EXPECT_LT(CloseAndTimeTheEnd(m_app, m_windows), 4'000ms);
    const double heardFor = recorder.Recorded().Slice(closedAt, 1e9).LastSoundAt();
    std::cout << "The sound stopped " << heardFor << " s after the close.\n";
    EXPECT_LT(heardFor, 0.6);

    SettingsDocument settings;
    ASSERT_TRUE(settings.Load(OvraApp::UserDataFolder() / "Settings.dat"));
    const std::pair<std::wstring, std::wstring> expected[] = {
        {kCoreSettings + L"LastFile", song},
        {kCoreSettings + L"Volume", L"0.25"},
        {L"Ovra.Components.songbook.Settings.Window.visible", L"true"},
        {L"Ovra.Components.shelf.Settings.Window.visible", L"true"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(settings.GetValue(key), value) << key;

    std::vector<std::wstring> saved;
    for (const EntryPtr& entry :
         TryReadingPlaylistFile(OvraApp::UserDataFolder() / "Ovra.m3u8", {}).entries.value_or(Entries{}))
        saved.push_back(entry->m_path);
    EXPECT_EQ(saved, (std::vector{song, m_share.Path()}));
}

} // namespace
} // namespace ovra::test
