// The whole program as it ships, with the default skin and the playlist shown. Wine has a cost of its own, so each
// figure is set against that of BarePlayer. The two take turns, and the best run of each counts.
#include "Bench/Report.h"
#include "Support/MessageBoxes.h"
#include "Support/OvraApp.h"
#include "Support/Recorder.h"

#include <gtest/gtest.h>

#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace ovra::bench {
namespace {

using namespace test;
using Arguments = std::vector<std::wstring>;

constexpr auto kSettling = 3s; // the windows have faded in, and a sound device that is not needed has been released

// Prints the percentage of one core that this desktop's processes of the given names use over three seconds.
constexpr char kProcessorScript[] = R"(
import ctypes, os, pathlib, sys, time

def is_wanted(process):
    try:
        return ((process / "comm").read_text().startswith(tuple(sys.argv[1:])) and
                b"OVRA_DESKTOP=" + os.environb[b"OVRA_DESKTOP"] in (process / "environ").read_bytes().split(b"\0"))
    except OSError:
        return False

def clock_of(process):
    clock = ctypes.c_int()
    assert ctypes.CDLL(None).clock_getcpuclockid(int(process.name), ctypes.byref(clock)) == 0
    return clock.value

clocks = [clock_of(process) for process in pathlib.Path("/proc").glob("[0-9]*") if is_wanted(process)]
assert len(clocks) == len(sys.argv[1:])
start, used = time.monotonic(), sum(map(time.clock_gettime, clocks))
time.sleep(3)
print(100 * (sum(map(time.clock_gettime, clocks)) - used) / (time.monotonic() - start))
)";

double ProcessorPercentOf(const std::filesystem::path& program, const Arguments& arguments)
{
    const Process process{program, arguments};
    std::this_thread::sleep_for(kSettling);
    const auto quiet = MessageBoxWatchdog::Pause();
    return std::atof(Python(kProcessorScript, {"wineserver", program.filename().string()}).c_str());
}

double MillisecondsToFirstSound(const std::filesystem::path& program, const Arguments& arguments)
{
    EXPECT_TRUE(Recorder{}.WaitForSilence());
    const Recorder recorder;
    const Process process{program, arguments};
    EXPECT_TRUE(recorder.WaitFor(std::not_fn(&Sound::IsSilent)));

    const Sound sound = recorder.Recorded();
    const auto first = std::ranges::find_if(sound.samples, [](float each) { return std::abs(each) > Sound::kSilence; });
    return 1000.0 * static_cast<double>(first - sound.samples.begin()) / sound.channels / sound.rate;
}

class Product : public testing::Test
{
protected:
    using Measure = double (*)(const std::filesystem::path&, const Arguments&);

    void SetUp() override
    {
        // Noise that swells and fades keeps every bar of the visualisation moving.
        Ffmpeg({"-f", "lavfi", "-i", "anoisesrc=d=60:c=pink:r=44100,tremolo=f=2:d=0.8", "-ac", 2, "-b:a", "192k",
                "-metadata", "artist=Band", "-metadata", "title=Song", song});
        ASSERT_TRUE(app.Start() && app.Quit()); // the first start also fills the profile
    }

    void Compare(const std::string& name, Measure measure, const Arguments& arguments, int runs, std::string_view unit,
                 double limit) const
    {
        double ours = INFINITY;
        double bare = INFINITY;
        for (int run = 0; run < runs; ++run)
        {
            ours = std::min(ours, measure(app.ProgramFolder() / L"Ovra.exe", arguments));
            bare = std::min(bare, measure(BuildFolder() / L"BarePlayer.exe", arguments));
        }
        Report("Product: " + name, ours, unit);
        ReportAtMost("Product: the same, against a bare program", ours / bare, limit, "x");
    }

    TempFolder folder;
    const std::filesystem::path song = folder / "song.mp3";
    OvraApp app;
};

TEST_F(Product, Starting)
{
    Compare("start to first sound", MillisecondsToFirstSound, {song}, 10, "ms", 2);
}

TEST_F(Product, Playing)
{
    Compare("processor while playing an MP3", ProcessorPercentOf, {song}, 5, "% of a core", 1.25);
}

TEST_F(Product, Stopped)
{
    Compare("processor while stopped", ProcessorPercentOf, {}, 5, "% of a core", 1.5);
}

TEST_F(Product, Memory)
{
    ASSERT_TRUE(app.Start({song}));
    ASSERT_FALSE(Recorder{}.Listen(10).Slice(9, 10).IsSilent());
    PROCESS_MEMORY_COUNTERS memory{};
    ASSERT_TRUE(GetProcessMemoryInfo(app.GetProcess().Handle(), &memory, sizeof memory));
    ReportAtMost("Product: private memory while playing", static_cast<double>(memory.PagefileUsage) / (1 << 20), 25,
                 "MB");
}

} // namespace
} // namespace ovra::bench
