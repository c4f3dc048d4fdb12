/*
 * Times how a library component scans a folder of playlists, saves its list when killed and fills
 * it again on the next start, all against a fake host. Measure runs the same fill before and after
 * the kill. The test compares ten times as many entries with a limit of 15, so time that grows far
 * faster than the number of files goes beyond it.
 */
#include "Bench/Report.h"
#include "FakeHost/FakeHost.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Shelf/BasicLibrary.h"
#include "Shelf/Resource.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <windowsx.h>

namespace ovra::bench {
namespace {

using namespace test;

struct Timings
{
    double scan = 0;
    double save = 0;
    double restore = 0;
    double longestPause = 0; // of the window's thread
};

Timings Measure(int entries)
{
    const TempFolder folder;
    // Puts a hundred files in each folder. The prime 7919 shares no factor with the sizes used, so
    // each number comes up once but out of order: with 2,000 entries, 1 gives 1919 and 2 gives
    // 1838.
    for (int i = 0; i < entries; ++i)
        folder.Write(FormatString(L"Stations/%d/%d.m3u", i / 100, i * 7919 % entries), "");
    const UniqueModule resources{LoadLibraryW(L"Plugins\\Shelf.dll")};
    const PathText path{folder.Path().wstring() + L"\\"};
    FakeHost host;
    host.Answer(msg::kGetUserSettingsDir, path);
    host.Answer(msg::kGetDocumentsDir, path);

    Timings timings;
    BasicLibrary shelf{&host};
    const auto fill = [&] {
        StartComponent(shelf, resources.get());
        Deliver(shelf, msg::kShow);
        const HWND list = host.ModelessWindows().at(0)->GetItem(IDC_LIBRARY_LIST);
        // The list fills while messages are dispatched, so the loop pumps them until all entries
        // are there. Only the dispatch is timed for the pause, not the wait in GetMessageW.
        while (ListBox_GetCount(list) < entries)
        {
            // Input is taken between any two messages, so one message is the longest that a user waits.
            MSG message;
            GetMessageW(&message, nullptr, 0, 0);
            timings.longestPause = std::max(timings.longestPause, BestSeconds(1, [&] { DispatchMessageW(&message); }));
        }
    };
    timings.scan = BestSeconds(1, fill);
    timings.save = BestSeconds(1, [&] { Deliver(shelf, msg::kKill); });
    timings.restore = BestSeconds(1, fill);
    return timings;
}

TEST(Shelf, ALargeLibrary)
{
    const Timings small = Measure(2'000);
    const Timings large = Measure(20'000);
    Report("Shelf: scan 20,000 playlists", large.scan * 1000, "ms");
    Report("Shelf: save them", large.save * 1000, "ms");
    Report("Shelf: restore them", large.restore * 1000, "ms");
    ReportAtMost("Shelf: all three, against 2,000",
                 (large.scan + large.save + large.restore) / (small.scan + small.save + small.restore), 15, "x");
    ReportAtMost("Shelf: the window's longest pause meanwhile", large.longestPause * 1000, 100, "ms");
}

} // namespace
} // namespace ovra::bench
