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
#include <fstream>
#include <iostream>
#include <thread>

namespace ovra::test {
namespace {

using Clock = std::chrono::steady_clock;

// A dead drive holds one thread of each kind that asks it, each waiting for good: one of the core's readers and one of
// the list's bounded calls; the file that the program loads at its start is asked about by a few more, its opening
// and the search for its album art among them.
constexpr int kThreadsADeadDriveHolds = 2;
constexpr int kThreadsTheLoadedFilesDriveHolds = kThreadsADeadDriveHolds + 3;
// Of the core's twelve readers for the list, what a folder whose files hang holds, and what the volumes that have
// never answered hold together.
constexpr int kReadersAFolderHolds = 3;
constexpr int kReadersUnknownVolumesHold = 12 - 3;

class SlowVolume : public testing::Test
{
protected:
    // The files of the list that the program has just saved with their titles.
    int SavedWithTitles(std::wstring_view titled) const
    {
        remote.Send(msg::kForceSettingsSave);
        const Entries saved =
            TryReadingPlaylistFile(OvraApp::UserDataFolder() / "Ovra.m3u8", {}).entries.value_or(Entries{});
        return static_cast<int>(std::ranges::count_if(saved, [&](const EntryPtr& entry) {
            return !entry->m_awaitsTags && entry->m_displayText.find(titled) != std::wstring::npos;
        }));
    }

    // Each drive letter becomes a share that does not answer, with four songs in the list.
    void AddDeadDrives(std::wstring_view letters)
    {
        for (const wchar_t drive : letters)
        {
            dead.push_back(std::make_unique<SlowShare>(shares, std::wstring(1, drive)));
            dead.back()->MapDrive(drive);
            for (int file = 0; file < 4; ++file)
                arguments.push_back(dead.back()->AddSong("Far " + std::to_string(file)).wstring());
            dead.back()->Hold();
        }
    }

    // The dead drives that the program has asked about.
    int DeadDrivesReached() const
    {
        return static_cast<int>(std::ranges::count_if(dead, [](const auto& share) { return share->HeldCalls() > 0; }));
    }

    // A local file of a tone, by the Band.
    static std::wstring MakeLocalSong(const TempFolder& folder, const std::string& title, int frequency)
    {
        const std::wstring song = (folder / (title + ".mp3")).wstring();
        Ffmpeg({"-f", "lavfi", "-i", "sine=frequency=" + std::to_string(frequency) + ":duration=60", "-metadata",
                "artist=Band", "-metadata", "title=" + title, song});
        return song;
    }

    // The same in a share that answers, and so on the volume of the share's other folders.
    static std::wstring MakeSongIn(const SlowShare& share, const std::string& title, int frequency)
    {
        const TempFolder made;
        std::ifstream file{std::filesystem::path{MakeLocalSong(made, title, frequency)}, std::ios::binary};
        const std::string bytes{std::istreambuf_iterator<char>{file}, {}};
        return share.Write(title + ".mp3", bytes).wstring();
    }

    // The user plays the local song: it sounds, and shows its title, within the time.
    void ExpectToPlayWithItsTitle(const std::wstring& song, const std::wstring& title, int frequency,
                                  std::chrono::milliseconds within) const
    {
        const Recorder recorder;
        const Clock::time_point played = Clock::now();
        remote.Tell(msg::kLoadFile, song);
        remote.Send(msg::kPlay);
        EXPECT_TRUE(
            recorder.WaitFor([&](const Sound& sound) { return std::abs(sound.Pitch() - frequency) < 18; }, within))
            << "The local file did not sound within " << within.count() << " ms.";
        EXPECT_TRUE(WaitUntil([&] { return remote.Ask(msg::kGetTrack).View() == L"Ovra\nBand - " + title; },
                              std::chrono::duration_cast<std::chrono::milliseconds>(within - (Clock::now() - played))))
            << "The local file did not show its title within " << within.count() << " ms.";
        std::cout << "It sounded and showed its title "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - played).count()
                  << " ms after it was played.\n";
    }

    SlowShares shares;
    OvraApp app{{.settings = {{L"Ovra.Core.Settings.Core.Crossfade", L"false"}},
                 .extraPlugins = {Remote::Plugin()},
                 .environment = shares.ProgramEnvironment()}};
    Remote remote;
    std::vector<std::unique_ptr<SlowShare>> dead; // lifted before the program ends
    std::vector<std::wstring> arguments;
};

// Files of a folder of a drive answer late, as cloud files being fetched do, at the head of the list, as many as a
// folder may hold stuck and more; the ten of another folder beside them, on the same drive, are read all the same,
// within 4 s of the start.
class SlowFilesAtTheHead : public SlowVolume, public testing::WithParamInterface<int>
{};

TEST_P(SlowFilesAtTheHead, LeaveTheOtherFilesOfTheirDriveRead)
{
    SlowShare slow{shares, L"cloud"};
    const SlowShare beside{shares, L"beside"}; // on the same drive, Z:
    for (int file = 0; file < GetParam(); ++file)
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
    EXPECT_GE(slow.HeldCalls(), kReadersAFolderHolds) << "The slow files did not hold what their folder may.";
    EXPECT_EQ(SavedWithTitles(L"Band - Late "), 0);
}

INSTANTIATE_TEST_SUITE_P(SlowVolume, SlowFilesAtTheHead, testing::Values(3, 5, 6, 12),
                         [](const testing::TestParamInfo<int>& slowFiles) {
                             return std::to_string(slowFiles.param) + "Files";
                         });

// The files of six drive letters that do not answer are in the list, and the list asks about them; a local file that
// the user plays sounds, and shows its title, at once.
TEST_F(SlowVolume, SixDeadDriveLettersLeaveALocalFileItsTitleAndItsSound)
{
    AddDeadDrives(L"MNOPQR");
    const TempFolder music;
    const std::wstring local = MakeLocalSong(music, "Near", 880);
    arguments.push_back(local);
    ASSERT_TRUE(app.Start(arguments));
    // The list asks about them one drive after another; once it has reached four, they could take every reader and
    // opening that a few volumes may hold.
    const Clock::time_point started = Clock::now();
    ASSERT_TRUE(WaitUntil([&] { return DeadDrivesReached() >= 4; }, 30s))
        << "The list did not ask about the dead drives.";
    std::cout << "The list reached four dead drives "
              << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count()
              << " ms after the start.\n";
    ExpectToPlayWithItsTitle(local, L"Near", 880, 3s);
}

// The list has read a local song, and then asks about the files of twelve drive letters that do not answer, one
// after another: together they hold no more than the workers' readers that late volumes may take, so a local file
// added after them is read all the same.
TEST_F(SlowVolume, TwelveDeadDriveLettersLeaveTheListReadersForALocalFile)
{
    const SlowShare local{shares, L"beside"}; // on Z:
    arguments.push_back(MakeSongIn(local, "Near", 880));
    AddDeadDrives(L"MNOPQRSTUVWX");
    const std::wstring other = MakeSongIn(local, "Other", 440);
    ASSERT_TRUE(app.Start(arguments));
    ASSERT_TRUE(WaitUntil([&] { return DeadDrivesReached() == 12; }, 30s))
        << "The list reached " << DeadDrivesReached() << " dead drives.";
    // Once the list has asked about them all, nothing more of them is held.
    const auto held = [&] {
        int calls = 0;
        for (const auto& share : dead)
            calls += share->HeldCalls();
        return calls;
    };
    for (int before = -1; before != held();)
    {
        before = held();
        std::this_thread::sleep_for(1s);
    }
    std::cout << "The dead drives hold " << held() << " calls.\n";
    // Each holds a bounded call of the list, and the readers that the drives not known to answer may take together.
    EXPECT_LE(held(), 12 + kReadersUnknownVolumesHold);

    const Clock::time_point added = Clock::now();
    remote.Send(msg::DragDrop::kFileEnqueue, msg::DragDrop::kFileName(PathText{other}));
    EXPECT_TRUE(WaitUntil([&] { return SavedWithTitles(L"Band - Other") == 1; }, 4s))
        << "The list did not read the local file added after the dead drives within 4 s.";
    std::cout << "The local file was read "
              << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - added).count()
              << " ms after it was added.\n";
    EXPECT_EQ(SavedWithTitles(L"Band - Near"), 1);
    EXPECT_EQ(SavedWithTitles(L"Band - Far "), 0);
}

// The files of eight drive letters that do not answer and three slow files of the local drive are in the list, which
// has asked about them all; a local file that the user plays sounds, and shows its title, within a second, and the
// list reads the other local file. Each dead drive holds one of the threads that ask it, of each kind, so the list
// reaches them all.
TEST_F(SlowVolume, EightDeadDrivesAndThreeSlowFilesLeaveALocalFileItsTitleAndItsSoundWithinASecond)
{
    AddDeadDrives(L"MNOPQRST");
    SlowShare slow{shares, L"cloud"};
    const SlowShare local{shares, L"beside"}; // on the same drive, Z:
    for (int file = 0; file < 3; ++file)
        arguments.push_back(slow.AddSong("Late " + std::to_string(file)).wstring());
    slow.Hold();
    const std::wstring played = MakeSongIn(local, "Near", 880);
    arguments.push_back(MakeSongIn(local, "Other", 440));
    ASSERT_TRUE(app.Start(arguments));
    ASSERT_TRUE(WaitUntil([&] { return DeadDrivesReached() == 8 && slow.HeldCalls() > 0; }, 30s))
        << "The list reached " << DeadDrivesReached() << " dead drives and held " << slow.HeldCalls()
        << " calls of the slow files.";

    ExpectToPlayWithItsTitle(played, L"Near", 880, 1s);
    EXPECT_TRUE(WaitUntil([&] { return SavedWithTitles(L"Band - Other") == 1; }, 4s))
        << "The list did not read the other local file.";
    for (const auto& share : dead)
    {
        std::cout << share->Folder().string() << " has held " << share->HeldCalls() << " calls.\n";
        EXPECT_LE(share->HeldCalls(),
                  share == dead.front() ? kThreadsTheLoadedFilesDriveHolds : kThreadsADeadDriveHolds)
            << share->Folder().string();
    }
    EXPECT_EQ(SavedWithTitles(L"Band - Far "), 0);
    EXPECT_EQ(SavedWithTitles(L"Band - Late "), 0);
}

} // namespace
} // namespace ovra::test
