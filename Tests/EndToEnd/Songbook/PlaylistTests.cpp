// The playlist in the real program, worked with the mouse and the keyboard, and listened to.
#include "Base/Encoding.h"
#include "Base/Path.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Windows/Geometry.h"
#include "Remote/Remote.h"
#include "Songbook/Files/PlaylistFiles.h"
#include "Songbook/Resource.h"
#include "Support/Desktop.h"
#include "Support/Input.h"
#include "Support/OvraApp.h"
#include "Support/Picture.h"
#include "Support/Recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace ovra::test {
namespace {

constexpr COLORREF kCurrentRowText = RGB(0xFF, 0xB0, 0x54); // in the default skin
// The initials differ, so SavedOrder can tell the files apart by one letter. The pitches lie at
// least 200 Hz apart, so the 15 Hz tolerance in TonesIn never matches two of them. Name order is
// also pitch order: a folder read by name sounds as 400, 600, 900.
constexpr std::pair<const wchar_t*, int> kTones[] = {{L"alto.wav", 400}, {L"bass.wav", 600}, {L"cello.wav", 900}};

class RealPlaylist : public testing::Test
{
protected:
    void WriteTones(double seconds) const
    {
        for (const auto& [name, pitch] : kTones)
            WriteTone(music / name, {.pitch = static_cast<double>(pitch), .seconds = seconds});
    }

    // The title doubles as a check of the number of files, and false means that the program or its
    // window did not come up. A test that quits and starts again has to come through here, since
    // the handles in window and list belong to the process that ended.
    [[nodiscard]] bool Start(const std::vector<std::wstring>& arguments, const wchar_t* title = L"Playlist - 3 files")
    {
        window = app.Start(arguments) ? WaitForWindow(title) : nullptr;
        list = GetDlgItem(window, IDC_LIST);
        return window != nullptr;
    }

    // Rows are 14 pixels high and counted from the top of the visible list, so row 2 is hit at its
    // middle, 2 * 14 + 7 = 35 pixels down.
    POINT Row(int row) const { return PointIn(list, 100, row * 14 + 7); }
    bool WaitForRows(int count) const
    {
        return WaitUntil([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == count; });
    }
    // The name without its folder, so that tests can compare it without knowing where the
    // temporary folder is.
    std::wstring Playing() const { return std::wstring{FileNameOf(remote.Ask(msg::kGetLoadedFileName).View())}; }

    // Recognises the current row by the colour of its text on the screen: more than 10 pixels
    // close to it in a strip of 200 by 14, which for row 2 spans 28 to 42 pixels down the list.
    // The strip is worked out once, so the window must stay where it is during the wait.
    bool WaitUntilMarked(int row) const
    {
        const POINT corner = PointIn(list, 0, row * 14);
        const RECT area{corner.x, corner.y, corner.x + 200, corner.y + 14};
        return WaitUntil([&] { return Screenshot(area).Count(kCurrentRowText, 40) > 10; });
    }

    // The first letter of each file in the list that the program has kept.
    static std::wstring SavedOrder()
    {
        // This is the list as last saved, not as shown, so callers quit the program first or wait
        // for the text to appear. A file that can't be read gives an empty string.
        std::wstring initials;
        for (const EntryPtr& entry :
             TryReadingPlaylistFile(OvraApp::UserDataFolder() / "Ovra.m3u8", {}).entries.value_or(Entries{}))
            initials += FileNameOf(entry->m_path).front();
        return initials;
    }

    // Declared before the program, so it is destroyed after it.
    TempFolder music;
    OvraApp app{{.settings = {{L"Ovra.Core.Settings.Core.Crossfade", L"false"}}, .extraPlugins = {Remote::Plugin()}}};
    Remote remote;
    HWND window = nullptr;
    HWND list = nullptr;
};

// The tones in the order heard, each run of one counted once.
std::vector<int> TonesIn(const Sound& sound)
{
    std::vector<int> heard;
    // Steps through whole slices of 0.2 s; a shorter rest at the end is left out.
    for (double time = 0; time + 0.2 <= sound.Seconds(); time += 0.2)
    {
        const double measured = sound.Slice(time, time + 0.2).Pitch();
        for (const auto& [name, pitch] : kTones)
        {
            // Only a change of tone is added. A slice that matches none adds nothing and does not
            // end a run, so 400, unclear, 400, 600 gives 400, 600. The same track played twice in
            // a row therefore counts once as well.
            if (std::abs(measured - pitch) < 15 && (heard.empty() || heard.back() != pitch))
                heard.push_back(pitch);
        }
    }
    return heard;
}

TEST_F(RealPlaylist, AFolderPlaysThroughInOrderAndStopsOrRepeats)
{
    WriteTones(1.5);
    const Recorder recorder;
    ASSERT_TRUE(Start({music.Path()}));
    // Both conditions are needed: the last file is also loaded while it still plays, and only the
    // stop shows that the list did not begin again.
    ASSERT_TRUE(WaitUntil([&] { return Playing() == L"cello.wav" && remote.Ask(msg::kGetIsStopped); }));
    EXPECT_EQ(TonesIn(recorder.Recorded()), (std::vector{400, 600, 900}));

    // Otherwise the end of the first run could get into the second recording.
    ASSERT_TRUE(recorder.WaitForSilence());
    const Recorder again;
    remote.Tell(msg::Repeat::kSet, msg::Repeat::kAll);
    // Starting at the last row means that 400 and 600 can follow 900 only if the list wraps round.
    DoubleClick(Row(2));
    EXPECT_TRUE(WaitUntil([&] { return TonesIn(again.Recorded()).size() >= 3; }));
    EXPECT_EQ(TonesIn(again.Recorded()), (std::vector{900, 400, 600}));
}

TEST_F(RealPlaylist, RandomPlaysEachTrackOnceAndRepeatStaysOnOne)
{
    // A minute each, so that no track ends by itself while the test steps through them.
    WriteTones(60);
    app.SaveSettings({{L"Ovra.Components.songbook.Settings.RandomPlaylist", L"true"}});
    ASSERT_TRUE(Start({music.Path()}));
    std::vector<std::wstring> order{Playing()};
    for (int i = 0; i < 2; ++i)
    {
        remote.Send(msg::kNext);
        order.push_back(Playing());
    }
    EXPECT_EQ(std::set(order.begin(), order.end()).size(), 3u);
    // Goes back along the order in which the tracks were played, so the second one heard is
    // expected, not the neighbour in the list.
    remote.Send(msg::kPrev);
    EXPECT_EQ(Playing(), order[1]);

    remote.Tell(msg::Repeat::kSet, msg::Repeat::kTrack);
    ASSERT_TRUE(WaitUntil([&] { return remote.Ask(msg::kGetTime) > 0; }));
    remote.Tell(msg::kSetTime, 58'000u);
    // The jump has to be seen first: the time before it is also below 30 s and would satisfy the
    // next wait without any repeat. From 58 s, the 60 s track has 2 s left.
    ASSERT_TRUE(WaitUntil([&] { return remote.Ask(msg::kGetTime) >= 58'000; }));
    ASSERT_TRUE(WaitUntil([&] { return remote.Ask(msg::kGetTime) < 30'000 && remote.Ask(msg::kGetIsPlaying); }));
    EXPECT_EQ(Playing(), order[1]);
}

TEST_F(RealPlaylist, TypingFiltersTheListAndEnterPlaysTheMatch)
{
    WriteTones(60);
    ASSERT_TRUE(Start({music.Path()}));
    const HWND search = GetDlgItem(window, IDC_SEARCH);
    EXPECT_EQ(TextOf(search), L"Quick Search...");
    Click(search);
    // Two words in another order and case than in the name: both occur in cello.wav, and only
    // "wav" in the others.
    TypeText(L"wav CELL");
    ASSERT_TRUE(WaitForRows(1));
    PressKeys("Return");
    EXPECT_TRUE(Recorder{}.WaitForPitch(900));

    Click(PointIn(search, WidthOf(RectOf(search)) + 11, 8)); // the skin's clear button
    EXPECT_TRUE(WaitForRows(3));
    // With the filter gone, cello.wav is back at row 2, and it must be marked there as the file
    // that plays.
    EXPECT_TRUE(WaitUntilMarked(2));
}

TEST_F(RealPlaylist, DraggedRowsTheCurrentRowAndTheSizeSurviveARestart)
{
    WriteTones(60);
    ASSERT_TRUE(Start({music.Path()}));
    Click(Row(0));
    // Takes a from the top to the end: a, b, c becomes b, c, a. The dragged row stays selected,
    // which shows below that the move is done.
    Drag(Row(0), Row(2));
    ASSERT_TRUE(WaitUntil([&] { return SendMessageW(list, LB_GETSEL, 2, 0) > 0; }));

    const RECT before = RectOf(window);
    const POINT grip{before.right - 20, before.bottom - 23};
    Drag(grip, {grip.x + 200, grip.y + 50});
    ASSERT_TRUE(WaitUntil([&] { return WidthOf(RectOf(window)) == WidthOf(before) + 200; }));
    const RECT resized = RectOf(window);
    ASSERT_TRUE(app.Quit());
    EXPECT_EQ(SavedOrder(), L"bca");

    ASSERT_TRUE(Start({}));
    const RECT restored = RectOf(window);
    EXPECT_TRUE(EqualRect(&restored, &resized));
    // The mark is expected where alto.wav was dropped, so it has to follow the file and not the
    // position.
    EXPECT_TRUE(WaitUntilMarked(2));
}

TEST_F(RealPlaylist, EveryFormatLoadsWithRelativeAndNonLatinPaths)
{
    const std::wstring tracks[] = {L"caf\u00E9.wav", L"\u043F\u0435\u0441\u043D\u044F.wav", L"\u6B4C.wav",
                                   L"\u03C9 & \u03C8.wav"};
    // Each format brings its own difficulty: é as the single byte E9, an upper-case extension with
    // a byte order mark and no final line break, and an escaped ampersand after a film that must
    // not be what plays. The paths are relative to the playlist's own folder.
    const std::pair<const char*, std::string> playlists[] = {
        {"l.m3u", "sub\\caf\xE9.wav\r\n"},
        {"l.M3U8", WideToUtf8(L"\uFEFF#EXTM3U\n#EXTINF:9,Title\nsub/" + tracks[1])},
        {"l.pls", WideToUtf8(L"[playlist]\nNumberOfEntries=1\nFile1=sub\\" + tracks[2])},
        {"l.wpl", WideToUtf8(L"<media src=\"film.avi\"/>\n<media src=\"sub\\\u03C9 &amp; \u03C8.wav\"/>")},
    };
    ASSERT_TRUE(app.Start());
    const Recorder recorder;
    for (int i = 0; i < 4; ++i)
    {
        // 300, 500, 700 and 900 Hz: a pitch of its own for each playlist proves that this one is
        // heard and not the one before.
        const double pitch = 300 + 200 * i;
        WriteTone(music.Write(L"\u0416/sub/" + tracks[i], ""), {.pitch = pitch, .seconds = 30});
        const auto playlist = music.Write(std::filesystem::path{L"\u0416"} / playlists[i].first, playlists[i].second);
        remote.Send(msg::DragDrop::kFile, msg::DragDrop::kFileName(PathText{playlist.native()}));
        EXPECT_TRUE(recorder.WaitForPitch(pitch)) << playlists[i].first;
    }
}

TEST_F(RealPlaylist, AUtf16M3uHandedOverGivesItsThreeSongs)
{
    WriteTones(30);
    std::wstring text = L"\uFEFF#EXTM3U\r\n";
    for (const auto& [name, pitch] : kTones)
        text += L"#EXTINF:30," + std::wstring{name} + L"\r\n" + (music / name).native() + L"\r\n";
    std::string bytes; // as a text editor saves "Unicode"
    // Low byte first, so the leading U+FEFF becomes FF FE, the mark of little-endian UTF-16.
    for (const wchar_t unit : text)
        bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};

    ASSERT_TRUE(Start({music.Write("list.m3u", bytes)}));
    EXPECT_TRUE(Recorder{}.WaitForPitch(kTones[0].second));
    ASSERT_TRUE(WaitForRows(3));
    ASSERT_TRUE(app.Quit());
    EXPECT_EQ(SavedOrder(), L"abc");
}

// As when a folder and a file are chosen together in a file manager and opened, at the start and later.
TEST_F(RealPlaylist, AFolderAndAFileGivenTogetherGiveAllThreeSongsAtEveryStart)
{
    std::filesystem::create_directories(music / "Album");
    WriteTone(music / "Album" / "alto.wav", {.pitch = 400, .seconds = 30});
    WriteTone(music / "Album" / "cello.wav", {.pitch = 900, .seconds = 30});
    const std::wstring bonus = WriteTone(music / "bonus.wav", {.pitch = 600, .seconds = 30});
    const std::wstring album = (music / "Album").native();
    ASSERT_TRUE(Start({album, bonus}));
    EXPECT_TRUE(WaitUntil([] { return SavedOrder() == L"acb"; })) << WideToUtf8(SavedOrder());
    // A fourth entry, so that the later start must replace the list: adding to it would not give
    // three files.
    remote.Send(msg::DragDrop::kFileEnqueue, msg::DragDrop::kFileName(PathText{bonus}));
    ASSERT_TRUE(WaitForWindow(L"Playlist - 4 files"));

    PumpFor(1100ms); // a start within a second of the one before adds to it, as part of the same selection
    ASSERT_EQ(app.Run({album, bonus}), 0u);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(window) == L"Playlist - 3 files" && SavedOrder() == L"acb"; }))
        << WideToUtf8(TextOf(window)) << " " << WideToUtf8(SavedOrder());
}

TEST_F(RealPlaylist, WindowsSavedOffTheScreenOpenOnIt)
{
    const std::wstring songbook = L"Ovra.Components.songbook.Settings.Window.";
    const std::wstring frontpanel = L"Ovra.Components.frontpanel.Settings.Window.";
    app.SaveSettings({{songbook + L"x", L"5000"},
                      {songbook + L"y", L"3000"},
                      {songbook + L"height", L"99999999"},
                      {songbook + L"visible", L"true"},
                      {frontpanel + L"x", L"5000"},
                      {frontpanel + L"y", L"3000"},
                      {frontpanel + L"width", L"-2147483648"}, // none stored, as a damaged file may say
                      {frontpanel + L"height", L"0"},
                      {frontpanel + L"visible", L"true"}});
    ASSERT_TRUE(Start({}, L"Playlist - 0 files"));
    const HWND main = WaitForWindow([](HWND shown) { return ClassOf(shown) == L"PrismWndClass"; });
    ASSERT_NE(main, nullptr);

    RECT screen{}, inside{};
    GetWindowRect(GetDesktopWindow(), &screen);
    for (const HWND shown : {window, main})
    {
        const RECT frame = RectOf(shown);
        // A frame lies wholly on the screen when its intersection with the screen is the frame
        // itself. An empty one is ruled out first.
        EXPECT_TRUE(!IsRectEmpty(&frame) && IntersectRect(&inside, &frame, &screen) && EqualRect(&inside, &frame))
            << WideToUtf8(TextOf(shown)) << ": " << frame.left << "," << frame.top << " to " << frame.right << ","
            << frame.bottom;
    }
    EXPECT_EQ(HeightOf(RectOf(window)), HeightOf(screen));
}

TEST_F(RealPlaylist, OpenReplacesTheListWithTheChosenFilesAndDoesNotHoldUpAnExit)
{
    WriteTones(60);
    app.SaveSettings({{L"Ovra.Components.songbook.Settings.LastBrowseDirPath", music.Path()}});
    ASSERT_TRUE(Start({music.Path()}));
    // Posted, so that the test goes on while the dialog is open and can fill it in.
    remote.Post(msg::kOpen);
    const HWND dialog = WaitForWindow(L"Add files to playlist");
    SendMessageW(FindControlOfClass(dialog, L"Edit"), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(L"\"cello.wav\" \"alto.wav\""));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(Recorder{}.WaitForPitch(900));
    ASSERT_TRUE(WaitForRows(2));

    // This dialog is left open on purpose: the program has to quit in spite of it.
    PostMessageW(window, WM_COMMAND, ID_LOAD_PLAYLIST, 0);
    ASSERT_TRUE(WaitForWindow(L"Open Playlist"));
    ASSERT_TRUE(app.Quit());
    EXPECT_EQ(SavedOrder(), L"ca");
    EXPECT_EQ(OvraApp::SavedSetting(L"Ovra.Components.songbook.Settings.LastBrowseDirPath"), music.Path().native());
}

TEST_F(RealPlaylist, ExitDuringALargeAddIsCleanAndKeepsWhatHadArrived)
{
    const std::string tone = ReadBytes(WriteTone(music / "short.wav", {.seconds = 0.01}));
    for (int i = 0; i < 200; ++i)
        music.Write(FormatString(L"many/x%d.wav", i), tone);
    ASSERT_TRUE(Start({WriteTone(music / "first.wav", {.seconds = 60})}, L"Playlist - 1 files"));
    // The same folder 200 times makes 40,000 files to add, enough for the program to be still busy
    // when it is told to quit.
    for (int i = 0; i < 200; ++i)
        remote.Send(msg::DragDrop::kFileEnqueue, msg::DragDrop::kFileName(PathText{(music / "many").native()}));

    ASSERT_TRUE(WaitUntil([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) > 10; }));
    // Confirms that the exit falls in the middle of the adding.
    ASSERT_TRUE(TextOf(window).starts_with(L"Playlist - Adding "));
    ASSERT_TRUE(app.Quit());
    // At least 11 rows were seen before the exit, so the first file and ten of the others must
    // have been kept.
    EXPECT_TRUE(SavedOrder().starts_with(L"fxxxxxxxxxx"));
}

} // namespace
} // namespace ovra::test
