/*
 * Measures what a playlist of up to 200,000 entries costs in time, memory and pauses.
 * WriteCollection makes the playlist file, and MeasureList drives a rig in this process through a
 * fixed series of actions, each of which starts from the state the earlier ones left. ALongList
 * runs that series at two sizes and pairs the results by position to see how the times grow. The
 * last two tests start the program itself and follow its progress by its window title.
 */
#include "Base/Encoding.h"
#include "Bench/Report.h"
#include "Songbook/SongbookRig.h"
#include "Support/MessageBoxes.h"
#include "Support/OvraApp.h"
#include "Support/Recorder.h"

#include <gtest/gtest.h>

#include <psapi.h>

#include <fstream>

namespace ovra::bench {
namespace {

using namespace test;

// The best time of one action, with the limit that applies to it in the long list only.
struct Figure
{
    std::string name;
    double limitMs;
    double ms;
};

constexpr int kLongList = 100'000;

// Below this, a time is mostly noise and says nothing about growth.
constexpr double kNegligibleMs = 5;

double Megabytes(std::size_t bytes)
{
    return static_cast<double>(bytes) / (1 << 20);
}

// The memory committed by the whole test process, so only the difference between two calls says
// anything about a list.
double PrivateMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return Megabytes(counters.PagefileUsage);
}

// In no order, with the long common beginnings that a real collection has.
std::wstring WriteCollection(const TempFolder& folder, int count)
{
    std::ofstream file{folder / "collection.m3u8", std::ios::binary};
    file << kUtf8Mark << "#EXTM3U\r\n";
    for (int i = 0; i < count; ++i)
    {
        // 7919 is a prime and the counts used have only the factors 2 and 5, so n takes each value
        // below count once: 0, 7919, 15838 and so on.
        const int n = static_cast<int>(i * 7919LL % count);
        // An artist has 100 titles and an album 10: n = 7919 gives 219 seconds, artist 79, album
        // 791 and title 7919.
        file << "#EXTINF:" << 100 + n % 300 << ",The Artist " << n / 100 << " - Some Title " << n << "\r\n"
             << "C:\\Users\\Somebody\\Music\\The Artist " << n / 100 << "\\Album " << n / 10 << "\\Some Title " << n
             << ".mp3\r\n";
    }
    return (folder / "collection.m3u8").native();
}

// Every action is timed up to the frame that shows it. A shorter list gets as many more turns, since the best of a few
// brief runs would slip between the machine's other work, as no long run can.
std::vector<Figure> MeasureList(int count, double& megabytes)
{
    SongbookRig rig;
    const std::wstring path = WriteCollection(rig.music, count);
    rig.Start();
    PumpFor(300ms);

    std::vector<Figure> figures;
    const auto measure = [&](
                             const char* name, double limitMs, const std::function<void()>& action,
                             const std::function<void()>& prepare = [] {}) {
        // The preparation runs outside the timed part, before every single turn.
        const auto timeOnce = [&] {
            prepare();
            return BestSeconds(1, [&] {
                action();
                rig.component->GetWindow().Present();
            });
        };
        // One turn for 100,000 entries, ten for 10,000. The count must not exceed kLongList, or
        // there would be no turn to divide by.
        const int repeats = kLongList / count;
        Figure figure{name, limitMs, 1e9};
        for (int run = 0; run < 3; ++run)
        {
            double seconds = 0;
            for (int repeat = 0; repeat < repeats; ++repeat)
                seconds += timeOnce();
            // The mean of a run's turns, and the best of three such means: ten turns in 0.02 s
            // count as 2 ms.
            figure.ms = std::min(figure.ms, 1000 * seconds / repeats);
        }
        figures.push_back(figure);
    };
    // Until the list is the file's: a read that takes longer than the interface waits comes on a later tick.
    const auto openWhole = [&] {
        rig.Open(path);
        EXPECT_TRUE(WaitUntil([&] { return rig.AskListBox(LB_GETCOUNT) == count; }));
    };
    // The id is captured by value, because the returned action runs after this call has ended.
    const auto command = [&](int id) { return [&rig, id] { rig.Command(id); }; };
    const auto search = [&](const wchar_t* text) { return [&rig, text] { rig.Search(text); }; };
    const auto selectAllAfresh = [&] {
        openWhole();
        rig.Command(ID_SELECT_ALL);
    };

    // Read once the rig is running, so that its own start is not counted as memory of the list.
    const double before = PrivateMegabytes();
    openWhole();
    megabytes = PrivateMegabytes() - before;

    // Emptied before each turn, since openWhole waits for the count and a list that is still full
    // could satisfy it at once.
    measure("open", 1000, openWhole, command(ID_REMOVE_ALL));
    measure(
        "start with them", 1000,
        [&] {
            rig.Start();
            EXPECT_TRUE(WaitUntil([&] { return !rig.Session().IsPlaylistUnread(); }));
        },
        [&] { rig.Stop(); });
    // Every entry written has "title" and "mp3" in it and none has a "q" or "ss", so each
    // keystroke turns the view from nothing to everything or back.
    measure("a search keystroke that shows all", 100, search(L"title mp3"), search(L"q"));
    measure("a search keystroke that shows none", 100, search(L"ss"), search(L""));
    // The last search shows nothing; it is cleared so that the following actions work on the whole
    // list.
    rig.Search(L"");
    measure("next", 16, command(ID_NEXT));
    measure("previous", 16, command(ID_PREVIOUS));
    measure("random", 16, command(ID_RANDOM_FILE));
    measure("select all", 500, command(ID_SELECT_ALL), [&] { rig.Select({}); });
    measure("mix", 500, command(ID_MIX));
    // Mixed before each turn, or every turn after the first would sort a list that is in order
    // already.
    measure("sort by title", 500, command(ID_SORT_TITLE), command(ID_MIX));
    measure("sort by folder", 500, command(ID_SORT_PATH), command(ID_MIX));
    measure("save", 500, command(ID_SAVE_PLAYLIST));
    // Relies on the selection made by "select all" above, and fills the clipboard for "paste all"
    // below, so no measurement between them may copy.
    rig.Command(ID_COPY);
    measure("remove all, selected", 500, command(ID_REMOVE), selectAllAfresh);
    measure("paste all", 500, command(ID_PASTE), command(ID_REMOVE_ALL));
    // The last action pasted into an emptied list, so the full count also shows that the copy held
    // every entry.
    EXPECT_EQ(rig.AskListBox(LB_GETCOUNT), count);
    return figures;
}

TEST(Songbook, ALongList)
{
    double megabytes = 0;
    const std::vector<Figure> large = MeasureList(kLongList, megabytes);
    ReportAtMost("Songbook, 100,000 entries: memory", megabytes, 60, "MB");

    // Overwrites megabytes, which is why the long list's figure is reported before this.
    const std::vector<Figure> small = MeasureList(10'000, megabytes);
    std::pair<double, std::string> steepest;
    for (std::size_t i = 0; i < large.size(); ++i)
    {
        ReportAtMost("Songbook, 100,000 entries: " + large[i].name, large[i].ms, large[i].limitMs, "ms");
        // Pairs compare by ratio first, so the name comes along with the largest. With 30 ms
        // against 1 ms the ratio is 30 / 5 = 6, not 30.
        steepest = std::max(steepest, {large[i].ms / std::max(small[i].ms, kNegligibleMs), large[i].name});
    }
    // Ten times the entries may take 12 times as long: proportional growth gives 10 and passes,
    // quadratic growth would give about 100.
    ReportAtMost("Songbook: steepest growth from 10,000 (" + steepest.second + ")", steepest.first, 12, "x");
}

// As when 2,000 files are dropped on a long list: at its end, and before its tenth row.
TEST(Songbook, AddingToALongList)
{
    SongbookRig rig;
    const std::wstring path = WriteCollection(rig.music, kLongList);
    rig.Start();
    const auto add = [&](bool inTheMiddle) {
        rig.Open(path);
        const double seconds = BestSeconds(1, [&] {
            if (inTheMiddle)
                rig.Session().SetInsertionPoint(rig.Session().GetList().AtRow(10));
            for (int i = 0; i < 2'000; ++i)
                rig.Session().Add(rig.PathOf(FormatString(L"dropped %d", i)));
            EXPECT_TRUE(rig.WaitUntilAdded());
            rig.component->GetWindow().Present();
        });
        // Also shows that opening replaced the entries of the run before, which would otherwise
        // add up.
        EXPECT_EQ(rig.Session().GetList().GetEntries().size(), std::size_t{kLongList + 2'000});
        return seconds;
    };
    // Each run is timed alone, without the opening before it, and the two take turns.
    double appending = 1e9, inserting = 1e9;
    for (int run = 0; run < 3; ++run)
    {
        appending = std::min(appending, add(false));
        inserting = std::min(inserting, add(true));
    }
    Report("Songbook, 100,000 entries: add 2,000 files at the end", appending * 1000, "ms");
    // The factor 1500 turns seconds into milliseconds and allows half as much again: appending in
    // 0.2 s sets a limit of 300 ms.
    ReportAtMost("Songbook, 100,000 entries: add 2,000 files before row 10", inserting * 1000, appending * 1500, "ms");
}

// The program's peak while a long playlist is handed over to it, and what it holds once the list is in.
TEST(Songbook, HandingOverALongPlaylist)
{
    const TempFolder folder;
    const std::wstring list = WriteCollection(folder, 2 * kLongList);
    OvraApp app;
    ASSERT_TRUE(app.Start());
    ASSERT_TRUE(WaitForWindow(L"Playlist - 0 files"));
    const ExpectedMessageBox missing{L"Error playing"}; // its first entry, which is made up
    ASSERT_EQ(app.Run({list}), 0u);
    ASSERT_TRUE(WaitForWindow(L"Playlist - 200000 files"));
    PROCESS_MEMORY_COUNTERS memory{};
    // Asks about the program's process, not this one; its peak counts from the start of that
    // process.
    ASSERT_TRUE(GetProcessMemoryInfo(app.GetProcess().Handle(), &memory, sizeof memory));
    Report("Songbook, 200,000 entries handed over: private memory", Megabytes(memory.PagefileUsage), "MB");
    ReportAtMost("Songbook, 200,000 entries handed over: peak private memory", Megabytes(memory.PeakPagefileUsage), 135,
                 "MB");
}

TEST(Songbook, AddingManyFilesWhilePlaying)
{
    const TempFolder folder;
    // The tone is made once and its bytes written 10,000 times, 100 files to a folder: number 4217
    // becomes many/42/4217.wav.
    const std::string tone = ReadBytes(WriteTone(folder / "short.wav", {.seconds = 0.01}));
    for (int i = 0; i < 10'000; ++i)
        folder.Write(FormatString(L"many/%d/%d.wav", i / 100, i), tone);
    OvraApp app;
    // Longer than the 110 s allowed below, so that the music does not end while files are being
    // added.
    ASSERT_TRUE(app.Start({WriteTone(folder / "long.wav", {.seconds = 120})}));
    const HWND window = WaitForWindow(L"Playlist - 1 files");
    ASSERT_TRUE(Recorder{}.WaitForPitch(440));

    // Started only once the tone is heard, so the silence before it is not taken for a gap.
    const Recorder recorder;
    double longestPause = 0;
    const double seconds = BestSeconds(1, [&] {
        app.Run({L"/enqueue", folder / "many"});
        EXPECT_TRUE(WaitUntil(
            [&] {
                // SendMessageW returns when the window's thread has handled the message, so each
                // round trip lasts as long as that thread was busy.
                longestPause = std::max(longestPause, BestSeconds(1, [&] { SendMessageW(window, WM_NULL, 0, 0); }));
                return TextOf(window) == L"Playlist - 10001 files";
            },
            110s));
    });
    Report("Songbook: add 10,000 files", seconds, "s");
    ReportAtMost("Songbook: the window's longest pause meanwhile", longestPause * 1000, 100, "ms");
    ReportAtMost("Songbook: the longest gap in the music meanwhile", recorder.Recorded().LongestGap() * 1000, 1, "ms");
}

} // namespace
} // namespace ovra::bench
