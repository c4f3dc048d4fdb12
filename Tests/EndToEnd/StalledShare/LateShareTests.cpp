// The whole program with files on a share that answers late, as one that spins up from standby does, or that stops
// answering while its file plays: a start, a later start, the next track and the end go on without waiting for it,
// and what it answers late is used.
#include "Base/Encoding.h"
#include "Base/Zip.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlayerMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Settings/SettingsDocument.h"
#include "Remote/Remote.h"
#include "Resources/DialogIds.h"
#include "ShareProbes.h"
#include "Songbook/Files/PlaylistFiles.h"
#include "Songbook/Resource.h"
#include "Support/Desktop.h"
#include "Support/MessageBoxes.h"
#include "Support/OvraApp.h"
#include "Support/Picture.h"
#include "Support/Recorder.h"
#include "Support/SlowShare.h"
#include "Support/Sound.h"

#include <gtest/gtest.h>

#include <functional>

namespace ovra::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const std::wstring kCoreSettings = L"Ovra.Core.Settings.";

class LateShare : public testing::Test
{
protected:
    explicit LateShare(bool crossfade = false)
        : m_app{{.settings = {{kCoreSettings + L"Core.Crossfade", crossfade ? L"true" : L"false"}},
                 .extraPlugins = {Remote::Plugin()},
                 .environment = m_shares.ProgramEnvironment()}}
    {}

    // A later start, as Explorer makes for each folder or file it hands over; how long it took to end.
    milliseconds HandOver(const std::vector<std::wstring>& arguments) const
    {
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(m_app.Run(arguments), 0u);
        return Since(start);
    }

    // How long the windows take to show after a start (until `shown`) with the share awake, and then asleep; the
    // hold must reach the second start. The share is left asleep.
    void ExpectTheStartAsleepAsQuickAsAwake(SlowShare& share, const std::function<bool()>& shown)
    {
        const auto timeTheStart = [&] {
            EXPECT_TRUE(m_app.Quit());
            const Clock::time_point start = Clock::now();
            EXPECT_TRUE(m_app.Start());
            EXPECT_TRUE(shown());
            return Since(start);
        };
        const milliseconds awake = timeTheStart();
        share.Hold();
        const int held = share.HeldCalls();
        const milliseconds asleep = timeTheStart();
        std::cout << "The windows showed " << awake.count() << " ms after the start with the share awake, and "
                  << asleep.count() << " ms with it asleep.\n";
        EXPECT_GT(share.HeldCalls(), held) << "The hold did not reach the program.";
        EXPECT_LT(asleep, awake + kOneFileWait);
    }

    SlowShares m_shares;
    SlowShare m_music{m_shares, L"music"};
    TempFolder m_local;
    Remote m_remote;
    OvraApp m_app;
    ProgramWindows m_windows{m_app};
};

TEST_F(LateShare, AsleepHoldsUpNeitherAStartWithAFileOnItNorALaterStartWithAFolderOnIt)
{
    const fs::path song = m_music.AddSong("Song");
    m_music.Hold();
    m_music.LiftAfter(6s);

    const Clock::time_point start = Clock::now();
    ASSERT_TRUE(m_app.Start({song.wstring()}));
    EXPECT_TRUE(
        WaitUntil([&] { return m_windows.Main() && m_windows.Playlist(); }, std::max(5'000ms - Since(start), 0ms)))
        << "The windows did not show within 5 s.";
    std::cout << "The windows showed " << Since(start).count() << " ms after the start.\n";

    // The later start waits for the folder's question no longer than for any file.
    milliseconds handedOver{};
    const milliseconds longest = LongestAnswerWhile(
        m_app.ConfigWindow(),
        [&] {
            handedOver = HandOver({L"/enqueue", m_music.Folder().wstring()});
        },
        0ms);
    std::cout << "The later start ended " << handedOver.count() << " ms after it began; the longest answer of the "
              << "interface meanwhile took " << longest.count() << " ms.\n";
    EXPECT_LT(longest, kOneFileWait);
    EXPECT_TRUE(m_music.IsHeld()) << "The share woke before the later start ended.";
    EXPECT_GT(m_music.HeldCalls(), 0);

    // Once the share wakes, the file plays, and the folder's song joins it.
    const Recorder recorder;
    EXPECT_TRUE(recorder.WaitForPitch(440));
    EXPECT_TRUE(m_windows.PlaylistShows(2));
}

// The next entry is opened ahead while the one before plays, and again as it begins; the share answers neither.
TEST_F(LateShare, AsTheNextEntryPlaysItLateRatherThanSkippingIt)
{
    const std::wstring first = WriteTone(m_local / "first.wav", {.pitch = 330, .seconds = 8});
    const fs::path late = m_music.AddSong("Late", {.seconds = 30});
    const std::wstring after = WriteTone(m_local / "after.wav", {.pitch = 880, .seconds = 30});
    ASSERT_TRUE(m_app.Start({first, late.wstring(), after}));
    ASSERT_TRUE(m_windows.PlaylistShows(3));

    const Recorder recorder;
    ASSERT_TRUE(recorder.WaitForPitch(330));
    // It answers about 5 s after the entry is first opened, 3 s into the first track, and after the first has ended.
    m_music.Hold();
    m_music.LiftAfter(8'500ms);
    EXPECT_TRUE(WaitUntil([&] { return m_music.HeldCalls() > 0; }, 8s)) << "The hold did not reach the program.";

    // Had it been skipped, the one after it would sound.
    EXPECT_TRUE(recorder.WaitFor([](const Sound& sound) { return std::abs(sound.Pitch() - 440) < 9; }, 20s))
        << "The late entry did not play.";
    EXPECT_EQ(m_remote.Ask(msg::kGetLoadedFileName).View(), late.wstring());
}

// Skipping through the tracks of a share that has stopped answering holds up a few openings of that share alone: a file
// of another drive still opens at once as the next entry, rather than being marked failed and skipped.
TEST_F(LateShare, DeadHoldsUpOnlyItsOwnOpeningsAsItsTracksAreSkippedThrough)
{
    constexpr int kTracks = 10;
    std::vector<std::wstring> arguments;
    for (int track = 0; track < kTracks; ++track)
        arguments.push_back(m_music.AddSong("Track " + std::to_string(track), {.seconds = 30}).wstring());
    const std::wstring local = WriteTone(m_local / "local.wav", {.pitch = 880, .seconds = 30});
    arguments.push_back(local);
    ASSERT_TRUE(m_app.Start(arguments));
    ASSERT_TRUE(m_windows.PlaylistShows(kTracks + 1));

    const Recorder recorder;
    ASSERT_TRUE(recorder.WaitForPitch(440));
    m_music.Hold();
    for (int track = 1; track < kTracks; ++track)
    {
        m_remote.Send(msg::kNext);
        PumpFor(100ms);
    }
    PumpFor(2'500ms); // long enough for each of those openings to count as held up
    EXPECT_GT(m_music.HeldCalls(), 0);

    const Clock::time_point skipped = Clock::now();
    m_remote.Send(msg::kNext);
    ASSERT_TRUE(recorder.WaitForPitch(880)) << "The local entry did not play.";
    std::cout << "The local entry sounded " << Since(skipped).count() << " ms after it was asked for.\n";
    EXPECT_EQ(m_remote.Ask(msg::kGetLoadedFileName).View(), local);
}

// A folder of the local drive handed over to take the list's place and play, while the song before it waits for its
// share, which has died as it played: the song that goes is not waited for.
TEST_F(LateShare, DeadHoldsUpNoHandOverOfALocalFolderThatTakesTheListsPlace)
{
    WriteTone(m_local / "near/near.wav", {.pitch = 880, .seconds = 30});
    ASSERT_TRUE(m_app.Start({m_music.AddSong("Song", {.seconds = 30}).wstring()}));
    const Recorder recorder;
    ASSERT_TRUE(recorder.WaitForPitch(440));
    m_music.Hold();
    EXPECT_TRUE(WaitUntil([&] { return m_music.HeldCalls() > 0; })) << "The hold did not reach the program.";
    PumpFor(500ms); // longer than the player waits for a read

    const milliseconds longest = LongestAnswerWhile(
        m_app.ConfigWindow(), [&] { EXPECT_EQ(m_app.Run({(m_local / "near").wstring()}), 0u); }, 1s);
    std::cout << "The longest answer of the interface took " << longest.count() << " ms.\n";
    EXPECT_LT(longest, kNoFileWait);
    EXPECT_TRUE(recorder.WaitForPitch(880)) << "The folder's song did not play.";
}

// The cover beside a file is searched for as the file begins to play, while its share is still asleep.
TEST_F(LateShare, AsleepHoldsUpNoCoverSearchAndTheCoverShowsOnceItWakes)
{
    constexpr COLORREF kGreen = RGB(0, 200, 0);
    Ffmpeg({"-f", "lavfi", "-i", "color=0x00C800:s=64x64", "-frames:v", 1, m_local / "green.png"});
    m_music.Write("cover.png", ReadBytes(m_local / "green.png"));
    const fs::path song = m_music.AddSong("Song", {.seconds = 60});
    ASSERT_TRUE(m_app.Start({WriteTone(m_local / "local.wav", {.pitch = 330, .seconds = 60}).wstring()}));
    const Recorder recorder;
    ASSERT_TRUE(recorder.WaitForPitch(330));
    const HWND window = m_windows.Main();
    ASSERT_TRUE(window);
    const auto covered = [&] { return Screenshot(window).Count(kGreen, 8) > 2000; };
    EXPECT_FALSE(covered());

    // How long loading and playing it took, and the longest that the interface took to answer after that.
    const auto loadAndPlay = [&](const fs::path& file) {
        const milliseconds took = TimeOf([&] {
            m_remote.Tell(msg::kLoadFile, file.wstring());
            m_remote.Send(msg::kPlay);
        });
        return std::pair{took, LongestAnswerWhile(
                                   m_app.ConfigWindow(), [] {}, 2s)};
    };
    // The control: a song of the local drive, which has no cover beside it.
    const auto [awake, afterAwake] = loadAndPlay(WriteTone(m_local / "control.wav", {.pitch = 330, .seconds = 60}));
    m_music.Hold();
    const auto [asleep, afterAsleep] = loadAndPlay(song);
    EXPECT_GT(m_music.HeldCalls(), 0) << "The hold did not reach the program.";
    ExpectOneFileWaitAtMost({{"to load and play a song", awake, asleep}});
    std::cout << "The longest answer of the interface after it took " << afterAsleep.count() << " ms, and "
              << afterAwake.count() << " ms for a file that answers.\n";
    EXPECT_LT(afterAsleep, kNoFileWait);
    m_music.Lift();
    EXPECT_TRUE(WaitUntil(covered, 5s)) << "The cover did not show.";
}

// The package is read off the interface thread, which goes on answering meanwhile, and is offered once it answers.
TEST_F(LateShare, AsleepHoldsUpNoHandOverOfAPackageWhichIsOfferedOnceItWakes)
{
    const std::wstring package = (m_music / "My Plugin.opf").wstring();
    ASSERT_TRUE(WriteZip(package, {{L"Readme.txt", AsBytes("Hello")}}));
    const std::wstring control = (m_local / "Near Plugin.opf").wstring();
    ASSERT_TRUE(WriteZip(control, {{L"Readme.txt", AsBytes("Hello")}}));
    ASSERT_TRUE(m_app.Start());

    // The control: a package of the local drive, which is offered at once.
    const milliseconds awake = LongestAnswerWhile(
        m_app.ConfigWindow(), [&] { EXPECT_LT(HandOver({control}), 2'500ms); }, 0ms);
    const HWND offered = WaitForWindow(L"Install Plugin");
    ASSERT_TRUE(offered);
    PostMessageW(offered, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(offered); }));
    m_music.Hold();
    const int calls = m_music.Calls();
    const milliseconds asleep = LongestAnswerWhile(
        m_app.ConfigWindow(),
        [&] {
            EXPECT_LT(HandOver({package}), 2'500ms);
            EXPECT_TRUE(WaitUntil([&] { return m_music.Calls() > calls; })) << "The hold did not reach the program.";
        },
        1s);
    ExpectOneFileWaitAtMost({{"handing over a package", awake, asleep}});
    EXPECT_FALSE(FindWindowW(nullptr, L"Install Plugin"));

    m_music.Lift();
    const HWND dialog = WaitForWindow(L"Install Plugin");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(SendMessageW(FindWindowExW(dialog, nullptr, L"ListBox", nullptr), LB_GETCOUNT, 0, 0), 1);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

// The install dialog lists its package off the interface thread, as the share may have fallen asleep again since the
// package was handed over: the dialog opens at once, says that it is reading, and lists the package once it wakes.
TEST_F(LateShare, AsleepHoldsUpNoInstallDialogWhichListsThePackageOnceItWakes)
{
    const std::wstring package = (m_music / "My Plugin.opf").wstring();
    ASSERT_TRUE(WriteZip(package, {{L"Readme.txt", AsBytes("Hello")}, {L"Other.txt", AsBytes("Hi")}}));
    ASSERT_TRUE(m_app.Start());
    m_music.Hold();
    const int held = m_music.HeldCalls();
    HWND dialog = nullptr;
    {
        AnswerProbe probe{m_app.ConfigWindow()};
        m_remote.Post(Action{L"dragdropfile", kToPlayer}, msg::DragDrop::kFileName(PathText{package}));
        dialog = WaitForWindow(L"Install Plugin");
        PumpFor(500ms);
        const milliseconds longest = probe.StopAndTakeLongest();
        std::cout << "The longest answer of the interface took " << longest.count() << " ms.\n";
        EXPECT_LT(longest, 400ms);
    }
    ASSERT_TRUE(dialog);
    EXPECT_GT(m_music.HeldCalls(), held);
    const HWND files = GetDlgItem(dialog, IDC_PACKAGE_FILES);
    EXPECT_EQ(SendMessageW(files, LB_GETCOUNT, 0, 0), 1);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));

    m_music.Lift();
    ASSERT_TRUE(WaitUntil([&] { return SendMessageW(files, LB_GETCOUNT, 0, 0) == 2; }));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));

    // The share falls asleep again before the OK: the package is unpacked on a worker as well, and the dialog says
    // it is installing until the share wakes.
    const std::filesystem::path installed = m_app.ProgramFolder() / "Plugins/Readme.txt";
    m_music.Hold();
    const int heldBeforeOK = m_music.HeldCalls();
    {
        AnswerProbe probe{m_app.ConfigWindow()};
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        PumpFor(1s);
        const milliseconds longest = probe.StopAndTakeLongest();
        std::cout << "The longest answer of the interface after OK took " << longest.count() << " ms.\n";
        EXPECT_LT(longest, 400ms);
    }
    EXPECT_GT(m_music.HeldCalls(), heldBeforeOK);
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDOK)), L"Installing...");
    EXPECT_FALSE(exists(installed));

    m_music.Lift();
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 5s)) << "The dialog did not close.";
    EXPECT_EQ(ReadBytes(installed), "Hello");
    EXPECT_EQ(ReadBytes(m_app.ProgramFolder() / "Plugins/Other.txt"), "Hi");
}

// A share that does not wake keeps no install dialog open: Cancel closes it while it lists the package, and while it
// waits for the package's contents to install them. Nothing is installed then, and the worker's answer, which comes
// once the share wakes after the dialog has gone, is dropped.
TEST_F(LateShare, AsleepKeepsNoInstallDialogOpenThatTheUserCancels)
{
    const std::wstring package = (m_music / "My Plugin.opf").wstring();
    ASSERT_TRUE(WriteZip(package, {{L"Readme.txt", AsBytes("Hello")}}));
    const std::filesystem::path installed = m_app.ProgramFolder() / "Plugins/Readme.txt";
    ASSERT_TRUE(m_app.Start());
    const auto offer = [&] {
        m_remote.Post(Action{L"dragdropfile", kToPlayer}, msg::DragDrop::kFileName(PathText{package}));
        return WaitForWindow(L"Install Plugin");
    };
    const auto cancel = [&](HWND dialog) {
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 2s)) << "The dialog did not close.";
    };

    // While it lists the package: the share is asleep from the hand-over on.
    m_music.Hold();
    int held = m_music.HeldCalls();
    const HWND listing = offer();
    ASSERT_TRUE(listing);
    ASSERT_TRUE(WaitUntil([&] { return m_music.HeldCalls() > held; })) << "The hold did not reach the program.";
    cancel(listing);
    m_music.Lift();

    // Listed, and asleep again at the OK.
    const HWND dialog = offer();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE; }));
    m_music.Hold();
    held = m_music.HeldCalls();
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return m_music.HeldCalls() > held; })) << "The hold did not reach the program.";
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDOK)), L"Installing...");
    cancel(dialog);
    const int calls = m_music.Calls();
    m_music.Lift();
    ASSERT_TRUE(WaitUntil([&] { return m_music.Calls() > calls; })); // the worker reads the package at last
    PumpFor(500ms);
    EXPECT_FALSE(exists(installed));
    EXPECT_FALSE(FindWindowW(nullptr, L"Install Plugin"));
    EXPECT_TRUE(m_app.Quit()); // the program answers and ends as it should
}

// Two dialogs for the same package each unpack it for themselves: the one cancelled while the share is asleep leaves
// the other to install it once the share wakes, rather than to say that it has, with nothing written.
TEST_F(LateShare, AsleepInstallsAPackageThatAnotherDialogForItCancelled)
{
    const std::wstring package = (m_music / "My Plugin.opf").wstring();
    ASSERT_TRUE(WriteZip(package, {{L"Readme.txt", AsBytes("Hello")}}));
    const std::filesystem::path installed = m_app.ProgramFolder() / "Plugins/Readme.txt";
    ASSERT_TRUE(m_app.Start());
    std::vector<HWND> dialogs;
    for (int offered = 0; offered < 2; ++offered)
    {
        m_remote.Post(Action{L"dragdropfile", kToPlayer}, msg::DragDrop::kFileName(PathText{package}));
        const HWND dialog = WaitForWindow([&](HWND window) {
            return TextOf(window) == L"Install Plugin" && std::ranges::find(dialogs, window) == dialogs.end();
        });
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE; }));
        dialogs.push_back(dialog);
    }

    m_music.Hold();
    for (const HWND dialog : dialogs)
    {
        const int held = m_music.HeldCalls();
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return TextOf(GetDlgItem(dialog, IDOK)) == L"Installing..."; }));
        // The first reaches the hold; the second may join it.
        if (dialog == dialogs.front())
        {
            ASSERT_TRUE(WaitUntil([&] { return m_music.HeldCalls() > held; })) << "The hold did not reach the program.";
        }
    }
    PostMessageW(dialogs.front(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialogs.front()); }, 2s)) << "The dialog did not close.";
    EXPECT_TRUE(IsWindow(dialogs.back()));
    m_music.Lift();
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialogs.back()); }, 5s)) << "The dialog did not close.";
    EXPECT_EQ(ReadBytes(installed), "Hello");
    EXPECT_TRUE(m_app.Quit());
}

// Each thing the user does with a file of a share that has fallen asleep holds up the interface a quarter of a second
// at most longer than with the share awake: the file information opened on a file and its OK, and playing a song; and
// a stopped song's time display not at all.
TEST_F(LateShare, AsleepHoldsUpTheInterfaceAQuarterOfASecondAtMost)
{
    const fs::path stopped = m_music.AddSong("Stopped");
    const fs::path other = m_music.AddSong("Other");
    ASSERT_TRUE(m_app.Start());
    const HWND config = m_app.ConfigWindow();
    const auto longestWhile = [&](const std::function<void()>& action) {
        return LongestAnswerWhile(config, action, 1s); // longer than the player trusts what it read of a file
    };
    // The file information of a file that has been read, whose title is changed and OK pressed; it closes once the
    // tags are written, or says that the file has not answered yet.
    const auto okOfTheFileInformation = [&](const fs::path& file, bool asleep) {
        m_remote.Tell(msg::kShowFileInfo, file.wstring());
        const HWND dialog = WaitForWindow(L"File Information");
        EXPECT_TRUE(WaitUntil([&] { return TextOf(GetDlgItem(dialog, IDC_INFO_ARTIST)) == L"Band"; }));
        if (asleep)
            m_music.Hold();
        const milliseconds longest = longestWhile([&] {
            SendDlgItemMessageW(dialog, IDC_INFO_TITLE, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ebb"));
            if (!asleep)
            {
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "The dialog did not close.";
                return;
            }
            const ExpectedMessageBox notYet{L"has not answered yet"};
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            EXPECT_TRUE(notYet.Wait());
        });
        if (IsWindow(dialog))
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return longest;
    };
    // The file information of a file not asked about yet, which shows what it has read so far: how long it took to
    // open, and what it shows.
    const auto openingTheFileInformation = [&](const fs::path& file) {
        const milliseconds took = TimeOf([&] { m_remote.Tell(msg::kShowFileInfo, file.wstring()); });
        const HWND dialog = WaitForWindow(L"File Information");
        EXPECT_TRUE(dialog);
        const std::wstring shown = TextOf(GetDlgItem(dialog, IDC_INFO_ENABLE_TAGS));
        EXPECT_LT(longestWhile([] {}), kNoFileWait) << "after the file information opened";
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return std::pair{took, shown};
    };

    // The controls, on files of the share while it is awake.
    const milliseconds okAwake = okOfTheFileInformation(m_music.AddSong("Awake OK"), false);
    const auto [openingAwake, shownAwake] = openingTheFileInformation(m_music.AddSong("Awake information"));
    EXPECT_NE(shownAwake, L"Reading the tags...");

    m_remote.Tell(msg::kLoadFile, stopped.wstring());
    ASSERT_TRUE(WaitUntil([&] { return m_remote.Ask(msg::kGetTrack).View() == L"Ovra [stopped]\nBand - Stopped"; }));
    // The share falls asleep before the OK.
    const milliseconds okAsleep = okOfTheFileInformation(stopped, true);
    const int held = m_music.HeldCalls();
    EXPECT_GT(held, 0) << "The hold did not reach the program.";
    const milliseconds timeDisplay = longestWhile([] {});
    const auto [openingAsleep, shownAsleep] = openingTheFileInformation(other);
    EXPECT_EQ(shownAsleep, L"Reading the tags...");
    EXPECT_GT(m_music.HeldCalls(), held) << "The hold did not reach the file information.";
    // Its volume is late by now, and a file of it is not waited for.
    const int heldBeforePlaying = m_music.HeldCalls();
    const milliseconds playingAsleep = TimeOf([&] {
        m_remote.Tell(msg::kLoadFile, other.wstring());
        m_remote.Send(msg::kPlay);
    });
    EXPECT_LT(longestWhile([] {}), kNoFileWait) << "after the song was played";
    EXPECT_TRUE(WaitUntil([&] { return m_music.HeldCalls() > heldBeforePlaying; }))
        << "The hold did not reach the player.";

    ExpectOneFileWaitAtMost({{"the OK of the file information", okAwake, okAsleep},
                             {"opening the file information", openingAwake, openingAsleep}});
    std::cout << "The longest answer of the interface, the time display of a stopped song, took " << timeDisplay.count()
              << " ms; playing a song took " << playingAsleep.count() << " ms.\n";
    EXPECT_LT(timeDisplay, kNoFileWait);
    EXPECT_LT(playingAsleep, kNoFileWait);

    // Once the share wakes, the song plays.
    const Recorder recorder;
    m_music.Lift();
    EXPECT_TRUE(recorder.WaitForPitch(440));
}
// With the song loaded at the close on a share asleep at the next start, the windows show as soon as with it awake.
TEST_F(LateShare, AsleepHoldsUpNoStartWhoseLastFileIsOnIt)
{
    const fs::path song = m_music.AddSong("Song");
    ASSERT_TRUE(m_app.Start({song.wstring()}));
    ASSERT_TRUE(m_windows.PlaylistShows(1));
    ExpectTheStartAsleepAsQuickAsAwake(
        m_music, [&] { return WaitUntil([&] { return m_windows.Main() && m_windows.Playlist(); }); });
    m_music.Lift();
}

// A playlist on a share of its own, of songs on the music share: the drive goes on answering while the playlist's
// share sleeps, as one share of a server may sleep while another answers, and then the program has no cause to take
// the playlist for lost.
class LastPlaylistOfAShare : public LateShare
{
protected:
    // Two of the music share's songs, in a playlist that the program has opened.
    [[nodiscard]] HWND OpenPlaylist()
    {
        std::string tracks;
        for (const char* title : {"One", "Two"})
            tracks += "#EXTINF:10," + std::string{title} + "\n" + m_music.AddSong(title).string() + "\n";
        m_playlist = m_lists.Write("mix.m3u", tracks).wstring();
        if (!m_app.Start())
            return nullptr;
        // A recent playlist of the drive's, which the start asks about too.
        m_remote.Tell(msg::kOpenPlaylist, m_music.Write("other.m3u", tracks).wstring());
        m_remote.Tell(msg::kOpenPlaylist, m_playlist);
        return WaitForWindow(L"mix.m3u - Playlist");
    }

    std::size_t EntriesOnTheShare() const
    {
        return TryReadingPlaylistFile(m_playlist, {}).entries.value_or(Entries{}).size();
    }

    SlowShare m_lists{m_shares, L"lists"};
    std::wstring m_playlist;
};

// Save to a share that has fallen asleep holds up the interface no longer than any file does, says that the list is
// not saved yet, and writes it once the share wakes.
TEST_F(LastPlaylistOfAShare, AsleepHoldsUpNoSaveWhichIsWrittenOnceItWakes)
{
    const HWND playlist = OpenPlaylist();
    ASSERT_TRUE(playlist);
    m_remote.Send(msg::DragDrop::kFileEnqueue,
                  msg::DragDrop::kFileName(PathText{WriteTone(m_local / "three.wav").wstring()}));
    ASSERT_TRUE(WaitForWindow(L"*mix.m3u - Playlist"));

    m_lists.Hold();
    const int held = m_lists.HeldCalls();
    {
        AnswerProbe probe{m_app.ConfigWindow()};
        const ExpectedMessageBox notYet{L"is not saved yet"};
        PostMessageW(playlist, WM_COMMAND, ID_SAVE_PLAYLIST, 0);
        EXPECT_TRUE(notYet.Wait());
        const milliseconds longest = probe.StopAndTakeLongest();
        std::cout << "The longest answer of the interface took " << longest.count() << " ms.\n";
        EXPECT_LT(longest, 400ms);
    }
    EXPECT_TRUE(WaitUntil([&] { return m_lists.HeldCalls() > held; }));
    EXPECT_TRUE(WaitForWindow(L"mix.m3u - Playlist"));
    EXPECT_EQ(EntriesOnTheShare(), 2u); // the test's own reads are not held

    m_lists.Lift();
    EXPECT_TRUE(WaitUntil([&] { return EntriesOnTheShare() == 3u; })) << EntriesOnTheShare();
}

// With the last playlist on a share asleep at the start, the windows show as soon as with the share awake, and the
// playlist comes once it wakes.
TEST_F(LastPlaylistOfAShare, AsleepHoldsUpTheStartNoLongerThanAnyFile)
{
    ASSERT_TRUE(OpenPlaylist());
    ExpectTheStartAsleepAsQuickAsAwake(m_lists, [&] {
        return WaitForWindow(L"mix.m3u - Playlist") && WaitUntil([&] { return m_windows.Main() != nullptr; });
    });

    // Changed elsewhere meanwhile, the playlist comes as it is now.
    m_lists.Write("mix.m3u", ReadBytes(m_playlist) + "#EXTINF:10,Three\n" + m_music.AddSong("Three").string() + "\n");
    m_lists.Lift();
    const HWND list = GetDlgItem(WaitForWindow(L"mix.m3u - Playlist"), IDC_LIST);
    EXPECT_TRUE(WaitUntil([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 3; }));
}

// The time display of a loaded song that is stopped asks nothing of the disk, also once the player has read other files
// since and no longer remembers the song's: a share that falls asleep holds up none of its frames.
TEST_F(LateShare, AsleepHoldsUpNoFrameOfAStoppedSongsTimeDisplay)
{
    const fs::path stopped = m_music.AddSong("Stopped", {.seconds = 42});
    const std::vector<std::wstring> others{WriteTone(m_local / "one.wav", {.seconds = 3}),
                                           WriteTone(m_local / "two.wav", {.seconds = 3})};
    ASSERT_TRUE(m_app.Start());
    m_remote.Send(msg::kSetNextTimeMode); // the time left, which shows the length
    m_remote.Tell(msg::kLoadFile, stopped.wstring());
    ASSERT_TRUE(WaitUntil([&] { return m_remote.Ask(msg::kGetTrack).View() == L"Ovra [stopped]\nBand - Stopped"; }));
    ASSERT_TRUE(WaitUntil([&] { return m_remote.Ask(msg::kGetTimeString).View() == L"-00:42"; }))
        << WideToUtf8(m_remote.Ask(msg::kGetTimeString).ToString());
    // Each looked at twice, as a window that shows them does, so that they take the places of what was read before.
    for (int round = 0; round < 2; ++round)
    {
        for (const std::wstring& other : others)
        {
            LongText title;
            m_remote.Send(msg::Tags::kGetUserString, msg::Tags::kFileName(PathText{other}),
                          msg::Tags::kGetUserString.value(title));
            PumpFor(100ms);
        }
    }

    m_music.Hold();
    milliseconds longest{};
    {
        AnswerProbe probe{m_app.ConfigWindow()};
        PumpFor(3s);
        longest = probe.StopAndTakeLongest();
    }
    std::cout << "The longest answer of the interface took " << longest.count() << " ms.\n";
    EXPECT_LT(longest, kNoFileWait);
    EXPECT_EQ(m_remote.Ask(msg::kGetTimeString).View(), L"-00:42");

    // The hold is there for whoever asks: the song plays once the share wakes.
    m_remote.Send(msg::kPlay);
    EXPECT_TRUE(WaitUntil([&] { return m_music.HeldCalls() > 0; })) << "The hold did not reach the program.";
    const Recorder recorder;
    m_music.Lift();
    EXPECT_TRUE(recorder.WaitForPitch(440));
}

class ShareThatDies : public LateShare
{
protected:
    ShareThatDies() : LateShare(true) {}
};

// With its file, the playlist's loader and the library's scan all waiting for their files, the program ends within
// 6 s of its close and saves what it has.
TEST_F(ShareThatDies, WhileItsFilePlaysLeavesTheInterfaceAndStopAnsweringAndTheEndPrompt)
{
    const fs::path song = m_music.AddSong("Song", {.seconds = 120});
    m_app.SaveSettings({{L"Ovra.Components.shelf.Settings.Window.visible", L"true"}});
    const fs::path playlists = OvraApp::DocumentsFolder() / "Playlists";
    fs::create_directories(playlists);
    const StalledFolderFile inLibrary{playlists / "Stalled.wpl"};

    ASSERT_TRUE(m_app.Start({song.wstring()}));
    const Recorder recorder;
    // It plays for a while, and is stopped: with the share awake (the control), and once it has died. How long the
    // stop took, and the longest that the interface took to answer before and after it.
    const auto playAndStop = [&](bool dies) {
        EXPECT_TRUE(recorder.WaitForPitch(440));
        if (dies)
            m_music.Hold();
        // Stopped soon after its read is held up, so that a wait for the read of more than the patience shows.
        EXPECT_TRUE(!dies || WaitUntil([&] { return m_music.HeldCalls() > 0; }, 8s))
            << "The hold did not reach the program before the stop.";
        const milliseconds playing = LongestAnswerWhile(
            m_app.ConfigWindow(), [] {}, 500ms);
        const milliseconds stop = TimeOf([&] { m_remote.Send(msg::kStop); });
        EXPECT_EQ(m_remote.Ask(msg::kGetPlayMode), PlayMode::Stopped);
        const milliseconds stopped = LongestAnswerWhile(
            m_app.ConfigWindow(), [] {}, 1s);
        return std::pair{stop, std::max(playing, stopped)};
    };
    const auto [stopAwake, longestAwake] = playAndStop(false);
    m_remote.Send(msg::kPlay);
    const auto [stopDead, longestDead] = playAndStop(true);
    ExpectOneFileWaitAtMost({{"to stop", stopAwake, stopDead}});
    std::cout << "The longest answer of the interface while it played and after the stop took " << longestDead.count()
              << " ms, and " << longestAwake.count() << " ms with the share awake.\n";
    EXPECT_LT(longestDead, kNoFileWait);

    // It plays again, and dies once more. A start of it over again finds it dead; so does the playlist's loader.
    m_music.Lift();
    m_remote.Send(msg::kPlay);
    ASSERT_TRUE(recorder.WaitForPitch(440));
    m_music.Hold();
    PumpFor(1s);
    const int heldBefore = m_music.HeldCalls();
    EXPECT_LT(HandOver({L"/enqueue", m_music.Folder().wstring()}), 2'500ms);
    m_remote.Send(msg::kPlay);
    EXPECT_TRUE(WaitUntil([&] { return m_music.HeldCalls() > heldBefore; }));
    ASSERT_TRUE(WaitUntil([&] { return inLibrary.IsBeingRead(); }));
    m_remote.Tell(msg::kSetVolume, 0.25f);

    EXPECT_LT(CloseAndTimeTheEnd(m_app, m_windows), 6'000ms);

    SettingsDocument settings;
    ASSERT_TRUE(settings.Load(OvraApp::UserDataFolder() / "Settings.dat"));
    EXPECT_EQ(settings.GetValue(kCoreSettings + L"LastFile"), song.wstring());
    EXPECT_EQ(settings.GetValue(kCoreSettings + L"Volume"), L"0.25");
    EXPECT_EQ(settings.GetValue(L"Ovra.Components.shelf.Settings.Window.visible"), L"true");
}

} // namespace
} // namespace ovra::test
