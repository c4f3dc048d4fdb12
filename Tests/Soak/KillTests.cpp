// Kills the real program while it saves, 25 times for each kind of file. What is left must be the old file or the new
// one, byte for byte.
#include "Base/Handles.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Remote/Remote.h"
#include "Resources/DialogIds.h"
#include "Support/Desktop.h"
#include "Support/HostTools.h"
#include "Support/OvraApp.h"
#include "Support/Sound.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace ovra::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 25;
constexpr int kEntries = 10'000; // so that a save lasts long enough to be hit

bool IsLeftOver(const fs::path& file)
{
    return file.extension() == L".tmp";
}

class Killed : public testing::Test
{
protected:
    using Step = std::function<void()>;

    // `change` alters what the file stands for, and `save` starts the saving without waiting for it.
    void WhileSaving(const fs::path& file, const Step& change, const Step& save)
    {
        const std::string before = ReadBytes(file);
        const std::string settings = ReadBytes(settingsFile);
        const auto startSaving = [&] {
            WriteBytes(settingsFile, settings);
            WriteBytes(file, before);
            ASSERT_TRUE(app.Start());
            change();
            AwaitFirstWrite(file.parent_path(), save);
        };

        // An undisturbed run shows what the new file is, and how long it takes to write.
        ASSERT_NO_FATAL_FAILURE(startSaving());
        const Clock::time_point start = Clock::now();
        ASSERT_TRUE(
            WaitUntil([&] { return std::ranges::none_of(fs::directory_iterator{file.parent_path()}, IsLeftOver); }));
        const Clock::duration length = Clock::now() - start;
        PumpFor(1s);
        app.Kill();
        const std::string after = ReadBytes(file);
        ASSERT_TRUE(after != before);

        // A kill in the middle of writing leaves the writer's copy, under a name of its own, until a later write of
        // the same file may clear it away.
        int olds = 0;
        std::set<fs::path> leftOver;
        for (int kill = 0; kill < kKills; ++kill)
        {
            ASSERT_NO_FATAL_FAILURE(startSaving());
            std::this_thread::sleep_for(length * kill / kKills);
            app.Kill();
            const std::string left = ReadBytes(file);
            EXPECT_TRUE(left == before || left == after) << "Kill " << kill << " left " << left.size() << " bytes.";
            olds += left == before;
            for (const fs::directory_entry& entry : fs::directory_iterator{file.parent_path()})
            {
                if (IsLeftOver(entry.path()))
                    leftOver.insert(entry.path().filename());
            }
        }

        const std::size_t hits = leftOver.size();
        std::cout << file.filename().string() << ": " << olds << " old, " << kKills - olds << " new; " << hits
                  << " kills came in the middle of writing" << std::endl;
        EXPECT_GT(hits, 0) << "Nothing was shown.";
        EXPECT_TRUE(app.Start());
    }

    static void AwaitFirstWrite(const fs::path& folder, const Step& save)
    {
        const Unique<HANDLE, FindCloseChangeNotification> watch{FindFirstChangeNotificationW(
            folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE)};
        save();
        ASSERT_EQ(WaitForSingleObject(watch.get(), kPatience.count()), WAIT_OBJECT_0);
    }

    static std::string PlaylistOf(const fs::path& song, const std::string& title)
    {
        std::string text = "\xEF\xBB\xBF#EXTM3U\r\n";
        for (int entry = 0; entry < kEntries; ++entry)
            text += "#EXTINF:60," + title + std::to_string(entry) + "\r\n" + song.string() + "\r\n";
        return text;
    }

    TempFolder folder;
    Remote remote;
    OvraApp app{{.settings = {{L"Soak.Mark", L"old"}}, .extraPlugins = {Remote::Plugin()}}};
    const fs::path settingsFile = OvraApp::UserDataFolder() / L"Settings.dat";
};

TEST_F(Killed, Settings)
{
    std::map<std::wstring, std::wstring> ballast;
    for (int entry = 0; entry < kEntries; ++entry)
        ballast[L"Soak.Entry" + std::to_wstring(entry) + L".Text"] = std::wstring(100, L'x');
    app.SaveSettings(ballast);

    WhileSaving(
        settingsFile, [&] { remote.SetSetting(L"Soak.Mark", L"new"); },
        [&] { PostMessageW(app.ConfigWindow(), WM_CLOSE, 0, 0); });
}

TEST_F(Killed, Playlist)
{
    const fs::path song = WriteTone(folder / "song.wav", {.seconds = 60});
    const fs::path current = OvraApp::UserDataFolder() / L"Ovra.m3u8";
    WriteBytes(current, PlaylistOf(song, "Old "));
    const PathText other{folder.Write("other.m3u8", PlaylistOf(song, "New ")).native()};

    WhileSaving(
        current, [] {},
        [&] {
            remote.Post(Action{L"dragdropfile", msg::kToPlaylist}, msg::DragDrop::kFileName(PathText{other}));
        });
}

TEST_F(Killed, Library)
{
    // The names are in the order that the library sorts them into.
    for (int entry = 0; entry < kEntries; ++entry)
        WriteBytes(OvraApp::DocumentsFolder() / L"Playlists" / (std::to_wstring(kEntries + entry) + L".m3u"), "");
    const fs::path library = OvraApp::UserDataFolder() / L"Library.dat";
    const Address shelf = ToComponentType(component_type::kLibrary);
    const auto awaitRows = [&](int count) {
        EXPECT_TRUE(WaitUntil([&] {
            return std::ranges::any_of(app.Windows(), [&](HWND window) {
                return std::ranges::any_of(ChildWindows(window), [&](HWND list) {
                    return ClassOf(list) == L"ListBox" && SendMessageW(list, LB_GETCOUNT, 0, 0) == count;
                });
            });
        }));
    };
    ASSERT_TRUE(app.Start());
    awaitRows(kEntries);
    ASSERT_TRUE(app.Quit());
    const PathText another{folder.Write("another.m3u", "").native()};

    const auto addOne = [&] {
        awaitRows(kEntries);
        remote.SendTo(shelf, msg::DragDrop::kFile, msg::DragDrop::kFileName(PathText{another}));
        awaitRows(kEntries + 1);
    };
    WhileSaving(library, addOne, [&] { remote.Post(Action{L"forcesettingssave", shelf}); });
}

TEST_F(Killed, TaggedFile)
{
    const fs::path song = folder / "song.mp3";
    Ffmpeg({"-f", "lavfi", "-i", "sine=440:d=240", "-b:a", "320k", "-metadata", "title=Old", song});

    HWND dialog = nullptr;
    const auto retitle = [&] {
        remote.Tell(msg::kShowFileInfo, song.native());
        dialog = WaitForWindow(L"File Information");
        // Too long for the old tag's padding, so that all the sound has to move.
        SetDlgItemTextW(dialog, IDC_INFO_COMMENT, std::wstring(5000, L'x').c_str());
    };
    WhileSaving(song, retitle, [&] { PostMessageW(dialog, WM_COMMAND, IDOK, 0); });
}

} // namespace
} // namespace ovra::test
