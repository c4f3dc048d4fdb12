// The playlist in the real program with files on a share that answers late, or not at all: it loses nothing of what
// the share holds, and a share that has stopped answering takes nothing from the other drives.
#include "Base/Encoding.h"
#include "Base/Path.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Remote/Remote.h"
#include "Songbook/Files/PlaylistFiles.h"
#include "Songbook/Resource.h"
#include "Support/Desktop.h"
#include "Support/OvraApp.h"
#include "Support/SlowShare.h"
#include "Support/Sound.h"

#include <gtest/gtest.h>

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
        for (const EntryPtr& entry : ReadPlaylistFile(OvraApp::UserDataFolder() / "Ovra.m3u8", {}).value_or(Entries{}))
            names += std::wstring{FileNameOf(WithoutExtension(entry->m_path))} + L" ";
        return names;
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

// The file whose share does not answer is neither removed nor waited for; the one that the disk says is missing goes.
TEST_F(LateShare, RemoveAllDeadFilesTakesOnlyTheMissingFile)
{
    WriteTone(music / "here.wav", {.seconds = 60});
    const std::filesystem::path distant = dead.Write("far.wav", "");
    const std::wstring playlist = music
                                      .Write("l.m3u", "#EXTINF:60,here\nhere.wav\n#EXTINF:60,gone\ngone.wav\n"
                                                      "#EXTINF:60,far\n" +
                                                          WideToUtf8(distant.native()) + "\n")
                                      .native();
    ASSERT_TRUE(Start({playlist}, L"Playlist - 3 files"));
    dead.Hold();

    const auto before = Clock::now();
    DWORD_PTR ignored = 0;
    EXPECT_TRUE(SendMessageTimeoutW(window, WM_COMMAND, ID_REMOVE_DEAD, 0, SMTO_NORMAL, 2500, &ignored));
    EXPECT_LT(Clock::now() - before, 1s);
    EXPECT_TRUE(WaitUntil([&] { return Rows() == 2; })) << Rows();
    PumpFor(3s); // longer than any wait of the program's for a file
    EXPECT_EQ(Rows(), 2);

    ASSERT_TRUE(app.Quit());
    EXPECT_EQ(Saved(), L"here far ");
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

    remote.Tell(msg::kOpenPlaylist, playlist);
    EXPECT_TRUE(WaitUntil([&] { return Rows() == 1; })) << Rows();
}

} // namespace
} // namespace ovra::test
