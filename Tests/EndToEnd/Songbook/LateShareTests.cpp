// The playlist in the real program with files on a share that answers late, or not at all: it loses nothing of what
// the share holds, and a share that has stopped answering takes nothing from the other drives.
#include "Base/Encoding.h"
#include "Base/Path.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Remote/Remote.h"
#include "Songbook/Files/PlaylistFiles.h"
#include "Songbook/Resource.h"
#include "Support/Desktop.h"
#include "Support/HostTools.h"
#include "Support/InterfaceWaits.h"
#include "Support/MessageBoxes.h"
#include "Support/OvraApp.h"
#include "Support/SlowShare.h"
#include "Support/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>

namespace ovra::test {
namespace {

namespace Drop = msg::DragDrop;
using Clock = std::chrono::steady_clock;

class LateShare : public testing::Test
{
protected:
    [[nodiscard]] bool Start(const std::vector<std::wstring>& arguments, const wchar_t* title)
    {
        window = app.Start(arguments) ? WaitForWindow(title) : nullptr;
        list = GetDlgItem(window, IDC_LIST);
        return window != nullptr;
    }

    int Rows() const { return static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); }

    // The names of the files in the list that the program has kept, run together.
    static std::wstring Saved()
    {
        std::wstring names;
        for (const EntryPtr& entry :
             TryReadingPlaylistFile(OvraApp::UserDataFolder() / "Ovra.m3u8", {}).entries.value_or(Entries{}))
            names += std::wstring{FileNameOf(WithoutExtension(entry->m_path))} + L" ";
        return names;
    }

    // Whether every entry of the list that the program has just saved has its real title and length.
    bool SavedAsRead(std::size_t count) const
    {
        remote.Send(msg::kForceSettingsSave);
        const Entries saved =
            TryReadingPlaylistFile(OvraApp::UserDataFolder() / "Ovra.m3u8", {}).entries.value_or(Entries{});
        return saved.size() == count && std::ranges::all_of(saved, [](const EntryPtr& entry) {
                   return !entry->m_awaitsTags && entry->m_displayText.find(L"Song ") != std::wstring::npos &&
                          entry->m_length >= 9 && entry->m_length <= 11;
               });
    }

    SlowShares shares;
    SlowShare dead{shares, L"dead"};
    TempFolder music;
    OvraApp app{{.settings = {{L"Ovra.Core.Settings.Core.Crossfade", L"false"}},
                 .extraPlugins = {Remote::Plugin()},
                 .environment = shares.ProgramEnvironment()}};
    Remote remote;
    HWND window = nullptr;
    HWND list = nullptr;
};

// The file whose share does not answer is neither removed nor waited for, nor is one whose look-up fails at once
// with an error that does not say it is missing; the one that the disk says is missing goes.
TEST_F(LateShare, RemoveAllDeadFilesTakesOnlyTheMissingFile)
{
    WriteTone(music / "here.wav", {.seconds = 60});
    RunTool({"ln", "-s", music / "loop.wav", music / "loop.wav"});
    const std::filesystem::path distant = dead.Write("far.wav", "");
    const std::wstring playlist = music
                                      .Write("l.m3u", "#EXTINF:60,here\nhere.wav\n#EXTINF:60,gone\ngone.wav\n"
                                                      "#EXTINF:60,loop\nloop.wav\n#EXTINF:60,far\n" +
                                                          WideToUtf8(distant.native()) + "\n")
                                      .native();
    ASSERT_TRUE(Start({playlist}, L"Playlist - 4 files"));
    dead.Hold();

    const auto before = Clock::now();
    DWORD_PTR ignored = 0;
    EXPECT_TRUE(SendMessageTimeoutW(window, WM_COMMAND, ID_REMOVE_DEAD, 0, SMTO_NORMAL, 2500, &ignored));
    EXPECT_LT(Clock::now() - before, 1s);
    EXPECT_TRUE(WaitUntil([&] { return Rows() == 3; })) << Rows();
    PumpFor(3s); // longer than any wait of the program's for a file
    EXPECT_EQ(Rows(), 3);
    EXPECT_GT(dead.HeldCalls(), 0);

    ASSERT_TRUE(app.Quit());
    EXPECT_EQ(Saved(), L"here loop far ");
}

// A playlist on a share that wakes late, opened or handed over, takes the list's place once it answers; the
// interface waits for it no longer than for any file meanwhile, beyond what the same takes for a playlist that answers.
TEST_F(LateShare, APlaylistOfAShareThatWakesLateIsTakenWhenItAnswers)
{
    std::string tracks;
    for (const char* name : {"one", "two"})
    {
        WriteTone(music / (std::string{name} + ".wav"), {.seconds = 60});
        tracks += "#EXTINF:60," + std::string{name} + "\n" + WideToUtf8((music / name).native()) + ".wav\n";
    }
    const std::string oneTrack = tracks.substr(0, tracks.find("#EXTINF", 1));
    const std::wstring opened = dead.Write("opened.m3u", tracks).native();
    const std::wstring handedOver = dead.Write("handed.m3u", oneTrack).native();
    const std::wstring nearby = music.Write("nearby.m3u", oneTrack).native();
    ASSERT_TRUE(Start({}, L"Playlist - 0 files"));
    const auto open = [&](const std::wstring& playlist) { remote.Tell(msg::kOpenPlaylist, playlist); };
    const auto handOver = [&](const std::wstring& playlist) {
        remote.Send(Drop::kFile, Drop::kFileName(PathText{playlist}));
    };

    // The controls: the same with a playlist of the local drive.
    const auto openingAwake = TimeOf([&] { open(nearby); });
    EXPECT_TRUE(WaitUntil([&] { return Rows() == 1; })) << Rows();
    const auto handingOverAwake = TimeOf([&] { handOver(nearby); });
    EXPECT_TRUE(WaitUntil([&] { return Rows() == 1; })) << Rows();

    dead.Hold();
    dead.LiftAfter(5s);
    const auto openingAsleep = TimeOf([&] { open(opened); });
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(WaitUntil([&] { return dead.HeldCalls() > 0; })) << "The hold did not reach the program.";
    EXPECT_TRUE(WaitUntil([&] { return Rows() == 2; }, 10s)) << Rows();

    const int heldBefore = dead.HeldCalls();
    dead.Hold();
    dead.LiftAfter(5s);
    const auto handingOverAsleep = TimeOf([&] { handOver(handedOver); });
    EXPECT_EQ(Rows(), 2);
    EXPECT_TRUE(WaitUntil([&] { return dead.HeldCalls() > heldBefore; })) << "The hold did not reach the program.";
    EXPECT_TRUE(WaitUntil([&] { return Rows() == 1; }, 10s)) << Rows();

    ExpectOneFileWaitAtMost({{"to open a playlist", openingAwake, openingAsleep},
                             {"to hand over a playlist", handingOverAwake, handingOverAsleep}});
}

// The last playlist, changed elsewhere since, is on a share asleep at the start: the program shows its own copy
// meanwhile, takes the file once the share wakes, and Save writes no older copy over it before that, but waits for it.
TEST_F(LateShare, ALastPlaylistOfAShareThatWakesLateIsTakenAndNotSavedOver)
{
    std::string tracks;
    for (const char* name : {"m0", "m1", "m2"})
    {
        WriteTone(music / (std::string{name} + ".wav"), {.seconds = 60});
        tracks += "#EXTINF:60," + std::string{name} + "\n" + WideToUtf8((music / name).native()) + ".wav\n";
    }
    const std::string twoTracks = tracks.substr(0, tracks.find("#EXTINF:60,m2"));
    const std::wstring mix = dead.Write("Lists/mix.m3u", twoTracks).native();
    ASSERT_TRUE(Start({}, L"Playlist - 0 files"));
    remote.Tell(msg::kOpenPlaylist, mix);
    ASSERT_TRUE(WaitForWindow(L"mix.m3u - Playlist"));
    ASSERT_TRUE(app.Quit());
    dead.Write("Lists/mix.m3u", tracks);

    dead.Hold();
    const int calls = dead.Calls();
    ASSERT_TRUE(Start({}, L"mix.m3u - Playlist"));
    EXPECT_GT(dead.Calls(), calls); // the program waits for the share
    EXPECT_EQ(Rows(), 2);
    {
        const ExpectedMessageBox notYet{L"is not saved yet"};
        PostMessageW(window, WM_COMMAND, ID_SAVE_PLAYLIST, 0);
        EXPECT_TRUE(notYet.Wait());
    }
    EXPECT_EQ(TryReadingPlaylistFile(mix, {}).entries.value_or(Entries{}).size(), 3u);

    dead.Lift();
    EXPECT_TRUE(WaitUntil([&] { return Rows() == 3; }, 10s)) << Rows();
    PostMessageW(window, WM_COMMAND, ID_SAVE_PLAYLIST, 0);
    ASSERT_TRUE(app.Quit());
    EXPECT_EQ(TryReadingPlaylistFile(mix, {}).entries.value_or(Entries{}).size(), 3u);
}

// An album of a share that has stopped answering used to take every call that the playlist may have out at once, so
// that a local folder added after it was lost, and a playlist opened did nothing.
TEST_F(LateShare, AnAlbumOfADeadShareLeavesCallsForTheOtherDrives)
{
    WriteTone(music / "near/one.wav", {.seconds = 60});
    WriteTone(music / "near/two.wav", {.seconds = 60});
    const std::wstring playlist = music.Write("l.m3u", "#EXTINF:60,one\nnear\\one.wav\n").native();
    std::vector<std::wstring> album;
    for (int track = 1; track <= 10; ++track)
        album.push_back(dead.Write("album/" + std::to_string(track) + ".mp3", "").native());
    ASSERT_TRUE(Start({}, L"Playlist - 0 files"));
    dead.Hold();

    for (const std::wstring& track : album)
        remote.Send(Drop::kMultiFilesEnqueue, Drop::kFileName(PathText{track}));
    remote.Send(Drop::kFileEnqueue, Drop::kFileName(PathText{(music / "near").native()}));
    EXPECT_TRUE(WaitUntil([&] { return Rows() == 12; }, 40s)) << Rows();
    EXPECT_GT(dead.HeldCalls(), 0);

    remote.Tell(msg::kOpenPlaylist, playlist);
    EXPECT_TRUE(WaitUntil([&] { return Rows() == 1; })) << Rows();
}

// A share asleep at the start: the program shows the last playlist's entries by their names meanwhile, takes a folder
// of the share, and once the share has woken every entry has its title and its length, which the list saves.
TEST_F(LateShare, EntriesOfAShareThatWakesLateTakeTheirTitlesAndLengths)
{
    std::string last = "#EXTM3U\n";
    for (int track = 0; track < 3; ++track)
        last += WideToUtf8(dead.AddSong("Song x" + std::to_string(track)).native()) + "\n";
    SlowShare album{shares, L"album"};
    for (int track = 0; track < 3; ++track)
        album.AddSong("Song y" + std::to_string(track));
    ASSERT_TRUE(Start({}, L"Playlist - 0 files"));
    ASSERT_TRUE(app.Quit());
    WriteBytes(OvraApp::UserDataFolder() / "Ovra.m3u8", last);

    dead.Hold();
    album.Hold();
    dead.LiftAfter(6s);
    album.LiftAfter(6s);
    const auto started = Clock::now();
    ASSERT_TRUE(Start({}, L"Playlist - 3 files"));
    remote.Send(Drop::kFileEnqueue, Drop::kFileName(PathText{album.Folder().native()}));
    EXPECT_TRUE(WaitUntil([&] { return dead.HeldCalls() > 0 && album.HeldCalls() > 0; }));
    EXPECT_TRUE(WaitUntil([&] { return SavedAsRead(6); },
                          std::chrono::duration_cast<std::chrono::milliseconds>(16s - (Clock::now() - started))))
        << ReadBytes(OvraApp::UserDataFolder() / "Ovra.m3u8");
}

// Saved while the share did not answer, the entries are files not read yet, which the next start reads.
TEST_F(LateShare, EntriesSavedWhileTheShareWasDeadAreReadAtTheNextStart)
{
    std::vector<std::wstring> songs;
    for (int track = 0; track < 3; ++track)
        songs.push_back(dead.AddSong("Song x" + std::to_string(track)).native());
    ASSERT_TRUE(Start({}, L"Playlist - 0 files"));
    dead.Hold();
    for (const std::wstring& song : songs)
        remote.Send(Drop::kMultiFilesEnqueue, Drop::kFileName(PathText{song}));
    EXPECT_TRUE(WaitUntil([&] { return Rows() == 3; })) << Rows();
    PumpFor(3s); // past every wait of the program's for the share
    EXPECT_GT(dead.HeldCalls(), 0);
    ASSERT_TRUE(app.Quit());

    dead.Lift();
    ASSERT_TRUE(Start({}, L"Playlist - 3 files"));
    EXPECT_TRUE(WaitUntil([&] { return SavedAsRead(3); })) << ReadBytes(OvraApp::UserDataFolder() / "Ovra.m3u8");
}

// A folder whose listing answers but whose files spin up, and a folder whose share sleeps, handed over and the program
// closed at 5 s: every song of both is in the list at the next start, and read once their shares answer.
TEST_F(LateShare, FoldersHandedOverAndNotAddedByTheCloseAreAddedAtTheNextStart)
{
    SlowShare asleep{shares, L"asleep"};
    for (int track = 0; track < 10; ++track)
        dead.AddSong("Song " + std::to_string(track));
    for (int track = 0; track < 2; ++track)
        asleep.AddSong("Song a" + std::to_string(track));
    ASSERT_TRUE(Start({}, L"Playlist - 0 files"));
    dead.HoldContents();
    asleep.Hold();
    const auto handedOver = Clock::now();
    remote.Send(Drop::kFileEnqueue, Drop::kFileName(PathText{dead.Folder().native()}));
    remote.Send(Drop::kFileEnqueue, Drop::kFileName(PathText{asleep.Folder().native()}));
    PumpFor(std::chrono::duration_cast<std::chrono::milliseconds>(5s - (Clock::now() - handedOver)));
    EXPECT_GT(dead.HeldCalls(), 0);
    EXPECT_GT(asleep.HeldCalls(), 0);
    ASSERT_TRUE(app.Quit());

    dead.Lift();
    asleep.Lift();
    ASSERT_TRUE(app.Start({}));
    window = WaitForWindow([](HWND found) { return TextOf(found).starts_with(L"Playlist - "); });
    ASSERT_TRUE(window);
    EXPECT_TRUE(WaitUntil([&] { return SavedAsRead(12); })) << ReadBytes(OvraApp::UserDataFolder() / "Ovra.m3u8");
}

} // namespace
} // namespace ovra::test
