// A thousand tracks in one run of the real program, with seeks, skin switches and windows that come and go.
#include "Usage.h"

#include "Base/Handles.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Remote/Remote.h"
#include "Resources/ResourceIds.h"
#include "SkinFixtures/SkinFixtures.h"
#include "Support/Desktop.h"
#include "Support/OvraApp.h"
#include "Support/Recorder.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <random>
#include <span>
#include <thread>

namespace ovra::test {
namespace {

constexpr int kTracks = 1000;
constexpr int kTracksPerLap = 100; // after which everything is as it was, and is counted
constexpr int kWarmUpLaps = 2;     // in which caches fill
constexpr int kTrendLaps = 3;      // at either end of the run, whose medians are compared
constexpr unsigned kTrackMs = 20'000;

constexpr const wchar_t* kPlugins[] = {L"frontpanel", L"songbook", L"shelf", L"lightshow"};

// Of a figure of Usage, or of a function of one.
double MedianOf(std::span<const Usage> laps, const auto& figure)
{
    std::vector<double> values;
    for (const Usage& lap : laps)
        values.push_back(std::invoke(figure, lap));
    std::ranges::nth_element(values, values.begin() + values.size() / 2);
    return values[values.size() / 2];
}

Address To(const wchar_t* plugin)
{
    return {destination::kUserComponents, Identifier{plugin}};
}

Action Readdressed(Action action, const wchar_t* plugin)
{
    action.address = To(plugin);
    return action;
}

class LongRun : public testing::Test
{
protected:
    // Each format in a folder of its own, with a cover beside it; the MP3 file has one inside, too.
    void SetUp() override
    {
        const std::string tone = "sine=440:d=" + std::to_string(kTrackMs / 1000);
        for (const std::string format : {"mp3", "flac", "ogg", "wav", "m4a", "wma", "opus"})
        {
            const std::filesystem::path cover = music.Write(format + "/folder.jpg", "");
            Ffmpeg({"-f", "lavfi", "-i", "testsrc=s=600x600", "-frames", 1, cover});
            Command command{"-f", "lavfi", "-i", tone};
            if (format == "mp3")
                command.insert(command.end(), {"-i", cover, "-map", "0", "-map", "1"});
            command.insert(command.end(), {"-metadata", "title=Größe " + format, music / format / ("a." + format)});
            Ffmpeg(command);
        }
    }

    int TracksStarted() const
    {
        return remote.Count(msg::Notify::kNowPlaying) + remote.Count(msg::Notify::kNowPlayingPrecached);
    }

    // One track in ten ends by itself; the others are cut short.
    void ChangeTrack(int track)
    {
        const int before = TracksStarted();
        if (track % 10 == 5)
            remote.Tell(msg::kSetTime, kTrackMs - 300);
        else
            remote.Send(track % 7 == 0 ? msg::kPrev : msg::kNext);
        ASSERT_TRUE(WaitUntil([&] { return TracksStarted() > before && remote.Ask(msg::kGetTime) > 0; }));
        remote.Tell(msg::kSetTime, static_cast<unsigned>(random() % (kTrackMs / 2)));
    }

    void SwitchSkin(const std::wstring& skin) const
    {
        remote.Send(msg::OpenInterface::kAction, msg::OpenInterface::kFileName(PathText{skin}));
        ASSERT_TRUE(WaitUntil([&] {
            PathText shown;
            remote.SendTo(To(L"frontpanel"), msg::kGetLastInterface, msg::kGetLastInterface.value(shown));
            return shown.Equals(skin);
        }));
    }

    // Each window that a lap opens is drawn whole before it is left, as a person would see it. Wine's theme loads the
    // images of a kind of control when it first draws one and keeps them, and a window closed at once is drawn or not
    // as the program's thread happens to get to it: otherwise the first lap to draw a vertical scroll bar or a slider
    // may be a late one, and its few bitmaps look like a leak.
    static void DrawNow(HWND window)
    {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }

    static void CloseWindowTitled(std::wstring_view title)
    {
        const HWND window = WaitForWindow(title);
        ASSERT_TRUE(window) << std::wstring{title};
        DrawNow(window);
        PostMessageW(window, WM_CLOSE, 0, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(window); }));
    }

    void VisitOptionsOf(const wchar_t* plugin) const
    {
        const HWND owner = app.ConfigWindow();
        remote.Post(Readdressed(msg::Dialog::kShowOptions, plugin), msg::Dialog::kParent(HWND{owner}));
        const HWND options = WaitForWindow([&](HWND window) { return GetWindow(window, GW_OWNER) == owner; });
        ASSERT_TRUE(options) << plugin;
        DrawNow(options);
        PostMessageW(options, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options); }));
    }

    void VisitDialogs() const
    {
        remote.Post(Readdressed(msg::kBrowseInterfaces, L"frontpanel"));
        CloseWindowTitled(L"Choose Skin");
        remote.Tell(msg::kShowFileInfo, remote.Ask(msg::kGetLoadedFileName));
        CloseWindowTitled(L"File Information");

        remote.Send(msg::kToggleEqualizer);
        const HWND tabs = GetDlgItem(app.ConfigWindow(), IDC_CONFIG_TABS);
        for (int tab = 0; tab < TabCtrl_GetItemCount(tabs); ++tab)
        {
            TabCtrl_SetCurFocus(tabs, tab);
            DrawNow(app.ConfigWindow());
        }
        for (const wchar_t* plugin : kPlugins)
            VisitOptionsOf(plugin);
        CloseWindowTitled(L"Ovra Configuration");
    }

    void PlayLap(const std::vector<std::wstring>& skins)
    {
        remote.Send(msg::kPlay);
        for (int track = 1; track <= kTracksPerLap && !HasFailure(); ++track)
        {
            ChangeTrack(track);
            if (track % 5 == 0)
                SwitchSkin(skins[track / 5 % skins.size()]);
            if (track % 5 == 2)
                remote.SendTo(To(kPlugins[track / 10 % 2 + 2]), msg::kToggleShowHide);
            if (track % 10 == 3)
                remote.SendTo(To(L"songbook"), msg::kToggleShowHide);
            if (track % 20 == 9)
                VisitDialogs();
            if (track % 25 == 0)
                remote.Send(msg::kCrossfadeToggle);
        }
        EXPECT_TRUE(Recorder{}.WaitForPitch(440));
    }

    Usage UsageAtRest() const
    {
        remote.Send(msg::kStop);
        PumpFor(4s); // until the sound device has been released
        return UsageOf(app.GetProcess().Handle(), remote.MeasureProgramHeaps());
    }

    TempFolder music;
    Remote remote;
    OvraApp app{{.extraPlugins = {Remote::Plugin()}}};
    std::minstd_rand random;
};

TEST(Usage, TellsAReadingThatCannotBeRight)
{
    const Usage level{
        .privateMegabytes = 60, .liveHeapMegabytes = 20, .spareHeapMegabytes = 8, .heapRegionMegabytes = 30};
    EXPECT_EQ(level.Contradiction(), "");

    const struct
    {
        Usage usage;
        const char* told;
    } wrong[] = {
        // Spare room of 4 GB made the held figure -4,072 MB.
        {{.privateMegabytes = 24, .liveHeapMegabytes = 10, .spareHeapMegabytes = 4096, .heapRegionMegabytes = 30},
         "The heaps' spare room (4096.0 MB) is larger than private memory (24.0 MB)."},
        {{.privateMegabytes = 60, .liveHeapMegabytes = 20, .spareHeapMegabytes = 12, .heapRegionMegabytes = 10},
         "The heaps' spare room (12.0 MB) is larger than the heaps' regions (10.0 MB)."},
        {{.privateMegabytes = 60, .liveHeapMegabytes = 61, .spareHeapMegabytes = 8, .heapRegionMegabytes = 30},
         "The heaps' live blocks (61.0 MB) are larger than private memory (60.0 MB)."},
        {{.privateMegabytes = -1, .liveHeapMegabytes = 20, .spareHeapMegabytes = 8, .heapRegionMegabytes = 30},
         "Private memory (-1.0 MB) cannot be right."},
        {{.privateMegabytes = 60, .liveHeapMegabytes = NAN, .spareHeapMegabytes = 8, .heapRegionMegabytes = 30},
         "The heaps' live blocks (nan MB) cannot be right."},
        {{.privateMegabytes = 60,
          .liveHeapMegabytes = 20,
          .spareHeapMegabytes = 8,
          .heapRegionMegabytes = 30,
          .threads = -3},
         "A count below zero cannot be right."},
    };
    for (const auto& [usage, told] : wrong)
        EXPECT_EQ(usage.Contradiction(), told);
}

TEST(Usage, SeesALeak)
{
    const Usage before = UsageOf(GetCurrentProcess(), MeasureHeaps());
    EXPECT_EQ(before.Contradiction(), "");
    const std::string largeBlock(4 << 20, 'x');
    const std::vector<std::string> smallBlocks(4 << 10, std::string(1 << 10, 'x'));
    const UniqueHandle event{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    const UniqueBrush brush{CreateSolidBrush(RGB(1, 2, 3))};
    const UniqueWindow window{CreateWindowExW(0, L"Static", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr)};
    const std::jthread thread{
        [](std::stop_token stop) { EXPECT_TRUE(WaitUntil([&] { return stop.stop_requested(); })); }};

    const Usage after = UsageOf(GetCurrentProcess(), MeasureHeaps());
    EXPECT_EQ(after.Contradiction(), "");
    EXPECT_GT(after.HeldMegabytes(), before.HeldMegabytes() + 7);
    EXPECT_GT(after.liveHeapMegabytes, before.liveHeapMegabytes + 7);
    EXPECT_GT(after.handles, before.handles);
    EXPECT_GT(after.gdiObjects, before.gdiObjects);
    EXPECT_GT(after.windows, before.windows);
    EXPECT_GT(after.threads, before.threads);
}

TEST_F(LongRun, LeavesMemoryHandlesObjectsAndThreadsLevel)
{
    ASSERT_TRUE(app.Start({music.Path()}));
    ASSERT_TRUE(WaitUntil([&] { return TracksStarted() > 0; }));
    remote.Tell(msg::Repeat::kSet, msg::Repeat::kAll);
    const std::filesystem::path folder = OvraApp::DocumentsFolder() / L"Interfaces";
    const std::vector<std::wstring> skins{folder / L"Default.zip?default.psd", folder / L"Default.zip?default_thin.psd",
                                          WriteSkin(folder / L"Red.psd", MakeSkin(300, 200, kSkinRed)),
                                          WritePack(folder / L"Blue.zip", {{L"a.psd", MakeSkin(90, 400, kSkinBlue)}}) +
                                              L"?a.psd"};

    std::vector<Usage> laps;
    std::puts("tracks  private MB  held MB  live heap MB  handles  GDI objects  windows  threads");
    for (int played = kTracksPerLap; played <= kTracks; played += kTracksPerLap)
    {
        PlayLap(skins);
        ASSERT_FALSE(HasFailure());
        const Usage& now = laps.emplace_back(UsageAtRest());
        ASSERT_EQ(now.Contradiction(), "") << "after " << played << " tracks";
        std::printf("%6d  %10.1f  %7.1f  %12.3f  %7d  %11d  %7d  %7d\n", played, now.privateMegabytes,
                    now.HeldMegabytes(), now.liveHeapMegabytes, now.handles, now.gdiObjects, now.windows, now.threads);
        std::fflush(stdout);
    }

    // The memory figures waver from lap to lap by megabytes, as the heaps' spare room happens to lie when they are
    // read, so their trend is judged: the median of the last laps against that of the first after the warm-up. A leak
    // of ten kilobytes a track adds six megabytes between them.
    const std::span first{laps.begin() + kWarmUpLaps - 1, kTrendLaps};
    const std::span last{laps.end() - kTrendLaps, kTrendLaps};
    const auto rise = [&](const auto& figure) { return MedianOf(last, figure) - MedianOf(first, figure); };
    const double held = rise(&Usage::HeldMegabytes);
    const double privateMemory = rise(&Usage::privateMegabytes);
    const double liveHeap = rise(&Usage::liveHeapMegabytes);
    std::printf("From the first laps to the last, the medians rose by %.1f MB held, %.1f MB private and %.3f MB of "
                "live heap.\n",
                held, privateMemory, liveHeap);
    EXPECT_LE(held, 3);
    // Also without the heaps' own account, whose spare room grows by a few megabytes.
    EXPECT_LE(privateMemory, 10);
    // Wine's static control of the common controls keeps 24 bytes for each one made, with its font, after it has gone:
    // the labels of the dialogs that the laps open, some 260 of them a lap, or 40 kilobytes between the medians. Some
    // runs also make a 50-kilobyte block that stays for good only in their third or fourth lap.
    EXPECT_LE(liveHeap, 0.2);

    // A count wavers by a few; a leak in anything that a lap does would add forty or more.
    constexpr int kWaver = 5;
    const Usage& firstLap = laps[kWarmUpLaps - 1];
    const Usage& lastLap = laps.back();
    EXPECT_LE(lastLap.handles, firstLap.handles + kWaver);
    EXPECT_LE(lastLap.gdiObjects, firstLap.gdiObjects + kWaver);
    EXPECT_LE(lastLap.windows, firstLap.windows);
    EXPECT_LE(lastLap.threads, firstLap.threads + 1);
}

} // namespace
} // namespace ovra::test
