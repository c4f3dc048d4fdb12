// The playlist in the real program with files that answer late beside files that answer: a slow file holds up the
// files of its own drive no more than those of any other, and dead drives leave the file that the user plays its
// title and its sound.
#include "Base/Encoding.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Remote/Remote.h"
#include "Songbook/Files/PlaylistFiles.h"
#include "Support/Desktop.h"
#include "Support/HostTools.h"
#include "Support/OvraApp.h"
#include "Support/Recorder.h"
#include "Support/SlowShare.h"
#include "Support/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace ovra::test {
namespace {

using Clock = std::chrono::steady_clock;

class SlowVolume : public testing::Test
{
protected:
    // The files of the list that the program has just saved with their titles.
    int SavedWithTitles(std::wstring_view titled) const
    {
        remote.Send(msg::kForceSettingsSave);
        const Entries saved = ReadPlaylistFile(OvraApp::UserDataFolder() / "Ovra.m3u8", {}).value_or(Entries{});
        return static_cast<int>(std::ranges::count_if(saved, [&](const EntryPtr& entry) {
            return !entry->m_awaitsTags && entry->m_displayText.find(titled) != std::wstring::npos;
        }));
    }

    SlowShares shares;
    OvraApp app{{.settings = {{L"Ovra.Core.Settings.Core.Crossfade", L"false"}},
                 .extraPlugins = {Remote::Plugin()},
                 .environment = shares.ProgramEnvironment()}};
    Remote remote;
};

// Three files of a drive answer late, as cloud files being fetched do; the ten beside them, on the same drive, are read
// all the same.
TEST_F(SlowVolume, ThreeFilesThatAnswerLateLeaveTheOtherFilesOfTheirDriveRead)
{
    SlowShare slow{shares, L"cloud"};
    const SlowShare beside{shares, L"beside"}; // on the same drive, Z:
    std::vector<std::wstring> arguments;
    for (int file = 0; file < 3; ++file)
        arguments.push_back(slow.AddSong("Late " + std::to_string(file)).wstring());
    for (int file = 0; file < 10; ++file)
        arguments.push_back(beside.AddSong("Song " + std::to_string(file)).wstring());
    slow.Hold();

    const Clock::time_point start = Clock::now();
    ASSERT_TRUE(app.Start(arguments));
    EXPECT_TRUE(WaitUntil([&] { return SavedWithTitles(L"Band - Song ") == 10; },
                          std::chrono::duration_cast<std::chrono::milliseconds>(4s - (Clock::now() - start))))
        << SavedWithTitles(L"Band - Song ") << " of the 10 files that answer were read within 4 s.";
    std::cout << "The 10 files were read "
              << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()
              << " ms after the start.\n";
    EXPECT_GT(slow.HeldCalls(), 0);
    EXPECT_EQ(SavedWithTitles(L"Band - Late "), 0);
}

// The files of six drive letters that do not answer are in the list, and the list asks about them; a local file that
// the user plays sounds, and shows its title, at once.
TEST_F(SlowVolume, SixDeadDriveLettersLeaveALocalFileItsTitleAndItsSound)
{
    std::vector<std::unique_ptr<SlowShare>> dead;
    std::vector<std::wstring> arguments;
    for (const wchar_t drive : std::wstring_view{L"MNOPQR"})
    {
        dead.push_back(std::make_unique<SlowShare>(shares, std::wstring(1, drive)));
        dead.back()->MapDrive(drive);
        for (int file = 0; file < 4; ++file)
            arguments.push_back(dead.back()->AddSong("Far " + std::to_string(file)).wstring());
        dead.back()->Hold();
    }
    const TempFolder music;
    const std::wstring local = (music / "near.mp3").wstring();
    Ffmpeg({"-f", "lavfi", "-i", "sine=frequency=880:duration=60", "-metadata", "artist=Band", "-metadata",
            "title=Near", local});
    arguments.push_back(local);
    ASSERT_TRUE(app.Start(arguments));
    // The list asks about them one drive after another; once it has reached four, they could take every reader and
    // opening that a few volumes may hold.
    const Clock::time_point started = Clock::now();
    ASSERT_TRUE(WaitUntil(
        [&] { return std::ranges::count_if(dead, [](const auto& share) { return share->HeldCalls() > 0; }) >= 4; },
        30s))
        << "The list did not ask about the dead drives.";
    std::cout << "The list reached four dead drives "
              << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count()
              << " ms after the start.\n";

    const Recorder recorder;
    const Clock::time_point played = Clock::now();
    remote.Tell(msg::kLoadFile, local);
    remote.Send(msg::kPlay);
    EXPECT_TRUE(recorder.WaitFor([](const Sound& sound) { return std::abs(sound.Pitch() - 880) < 18; }, 3s))
        << "The local file did not sound within 3 s.";
    EXPECT_TRUE(WaitUntil([&] { return remote.Ask(msg::kGetTrack).View() == L"Ovra\nBand - Near"; },
                          std::chrono::duration_cast<std::chrono::milliseconds>(3s - (Clock::now() - played))))
        << "The local file did not show its title within 3 s.";
}

} // namespace
} // namespace ovra::test
