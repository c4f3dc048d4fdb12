#include "Framework/Messages/PlaylistMessages.h"
#include "Remote/Remote.h"
#include "Shelf/LibraryFile.h"
#include "Support/Desktop.h"
#include "Support/Input.h"
#include "Support/OvraApp.h"
#include "Support/Recorder.h"
#include "Support/SlowShare.h"

#include <gmock/gmock.h>

#include <windowsx.h>

namespace ovra::test {
namespace {

using Clock = std::chrono::steady_clock;
using Texts = std::vector<std::wstring>;

Texts RowsOf(HWND list)
{
    Texts rows;
    for (int row = 0; row < ListBox_GetCount(list); ++row)
        ListBox_GetText(list, row, rows.emplace_back(ListBox_GetTextLen(list, row), L'\0').data());
    return rows;
}

HWND WaitForListOfOne()
{
    const HWND list = FindControlOfClass(WaitForWindow(L" Simple Library"), L"ListBox");
    return WaitUntil([&] { return ListBox_GetCount(list) == 1; }) ? list : nullptr;
}

TEST(Shelf, ANestedPlaylistAppearsPlaysAndSurvivesAnImmediateExit)
{
    const TempFolder music;
    const auto tone = WriteTone(music / L"tone.wav", {.pitch = 660, .seconds = 30});
    OvraApp app{{.settings = {{L"Ovra.Components.shelf.Settings.Window.visible", L"true"}}}};
    const auto stations = OvraApp::DocumentsFolder() / L"Stations";
    WriteBytes(stations / L"Jazz" / L"Late" / L"Night.m3u", tone.string());

    ASSERT_TRUE(app.Start());
    const HWND list = WaitForListOfOne();
    ASSERT_TRUE(list);
    const Recorder recorder;
    DoubleClick(PointIn(list, 60, 8));
    EXPECT_TRUE(recorder.WaitForPitch(660));
    ASSERT_TRUE(app.Quit());

    // From here on only the library's file knows the entry.
    std::filesystem::remove_all(stations);
    ASSERT_TRUE(app.Start() && app.Quit() && app.Start());
    EXPECT_TRUE(WaitForListOfOne());
}

// The library knew two playlists on a share that has stopped answering, one of which has become a smart playlist
// since. It finds its folders all the same, takes a folder of that share dropped on it at once, and keeps both files
// at the end.
TEST(Shelf, ASmartPlaylistThatNeverAnswersCostsTheLibraryNothing)
{
    const SlowShares shares;
    SlowShare share{shares, L"share"};
    OvraApp app{{.settings = {{L"Ovra.Components.shelf.Settings.Window.visible", L"true"}},
                 .extraPlugins = {Remote::Plugin()},
                 .environment = shares.ProgramEnvironment()}};
    const std::wstring smart = share.Write("Mix.wpl", "<smil>\n  <smartPlaylist version=\"1\">\n").wstring();
    const std::wstring asleep = share.Write("Asleep.m3u", "").wstring();
    share.Write("Dropped/Live.m3u", "");
    Texts playlists;
    for (const char* name : {"Playlists/Old.m3u", "Playlists/New.m3u", "Stations/Radio.pls"})
    {
        const auto playlist = (OvraApp::DocumentsFolder() / name).make_preferred();
        WriteBytes(playlist, "");
        playlists.push_back(playlist.wstring());
    }
    const std::wstring settings = OvraApp::UserDataFolder().wstring() + L"\\";
    ASSERT_TRUE(LibraryFile{settings}.Save({smart, playlists[0], asleep}));
    share.Hold();

    ASSERT_TRUE(app.Start());
    const HWND list = FindControlOfClass(WaitForWindow(L" Simple Library"), L"ListBox");
    EXPECT_TRUE(WaitUntil([&] {
        return RowsOf(list) == Texts{L"Asleep", L"New", L"Old", L"Radio"};
    })) << testing::PrintToString(RowsOf(list));

    const Remote remote;
    const auto dropped = Clock::now();
    PathText folder{(share / "Dropped").wstring()};
    remote.SendTo(ToComponentType(component_type::kLibrary), msg::DragDrop::kFile, msg::DragDrop::kFileName(folder));
    EXPECT_LT(Clock::now() - dropped, 2500ms);
    EXPECT_TRUE(WaitUntil([&] { return share.HeldCalls() > 0; })) << "The hold did not reach the program.";

    const auto closed = Clock::now();
    ASSERT_TRUE(app.Quit());
    std::cout << "The program ended "
              << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - closed).count()
              << " ms after it was told to.\n";
    playlists.insert(playlists.end(), {smart, asleep});
    EXPECT_THAT(LibraryFile{settings}.Load(), testing::UnorderedElementsAreArray(playlists));
}

// While a share sleeps, the row of its playlist is drawn again and again, and a folder of another share is dropped.
// Once they wake, the dropped folder's playlist comes in, and the row was asked about once, as that of a share that
// answers is.
TEST(Shelf, AShareThatWakesLateIsAskedAboutARowOnceAndItsAnswersComeIn)
{
    const SlowShares shares;
    SlowShare asleep{shares, L"asleep"};
    SlowShare dropped{shares, L"dropped"};
    const SlowShare awake{shares, L"awake"};
    OvraApp app{{.settings = {{L"Ovra.Components.shelf.Settings.Window.visible", L"true"}},
                 .extraPlugins = {Remote::Plugin()},
                 .environment = shares.ProgramEnvironment()}};
    const std::wstring settings = OvraApp::UserDataFolder().wstring() + L"\\";
    ASSERT_TRUE(
        LibraryFile{settings}.Save({asleep.Write("Asleep.m3u", "").wstring(), awake.Write("Awake.m3u", "").wstring()}));
    dropped.Write("Live/Live.m3u", "");
    asleep.Hold();
    dropped.Hold();

    ASSERT_TRUE(app.Start());
    const HWND list = FindControlOfClass(WaitForWindow(L" Simple Library"), L"ListBox");
    ASSERT_TRUE(WaitUntil([&] {
        return RowsOf(list) == Texts{L"Asleep", L"Awake"};
    })) << testing::PrintToString(RowsOf(list));
    // Each row's first check; the one of the share that answers shows what a check costs.
    ASSERT_TRUE(WaitUntil([&] { return awake.Calls() > 0 && asleep.Calls() > 0; }));
    PumpFor(300ms);
    const int callsOfACheck = awake.Calls();
    EXPECT_GT(asleep.HeldCalls(), 0);

    PathText folder{(dropped / "Live").wstring()};
    Remote{}.SendTo(ToComponentType(component_type::kLibrary), msg::DragDrop::kFile, msg::DragDrop::kFileName(folder));
    for (const auto until = Clock::now() + 7s; Clock::now() < until;)
    {
        InvalidateRect(list, nullptr, FALSE);
        PumpFor(100ms);
    }
    EXPECT_GT(dropped.HeldCalls(), 0);
    asleep.Lift();
    dropped.Lift();

    EXPECT_TRUE(WaitUntil([&] {
        return RowsOf(list) == Texts{L"Asleep", L"Awake", L"Live"};
    })) << testing::PrintToString(RowsOf(list));
    PumpFor(1s);
    EXPECT_EQ(asleep.Calls(), callsOfACheck);
}

} // namespace
} // namespace ovra::test
