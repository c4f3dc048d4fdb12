// The audio library's speed, memory and steadiness.
#include "Audio/AudioFixture.h"

#include "Base/Win32.h"
#include "Bench/Report.h"
#include "Support/Recorder.h"

#include <psapi.h>

#include <thread>

namespace ovra::bench {
namespace {

using namespace test;

// Must stay a multiple of 20, because MakeSong builds the song from whole pieces of 20 seconds.
constexpr int kSongSeconds = 240;
// One gain for each of the ten bands, given both to our equalizer and to the filters of ffmpeg, so
// that the two do like work.
constexpr std::array<float, 10> kGains{3, -3, 3, -3, 3, -3, 3, -3, 3, -3};

double ResidentMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.WorkingSetSize) / (1 << 20);
}

// BASS runs effects of a higher priority first, so the equalizer at 3 comes before the compressor
// at 2. The ffmpeg filters in Decoding follow the same order.
void AddEffects(AudioHandle channel)
{
    ASSERT_TRUE(BASS_FXSetParameters(BASS_ChannelSetFX(channel, BASS_FX_BFX_COMPRESSOR2, 2), &kPlayerCompressor));
    ASSERT_TRUE(SetBands(BASS_ChannelSetFX(channel, BASS_FX_BFX_PEAKEQ, 3), kGains));
}

void DecodeUntil(AudioHandle channel, double seconds)
{
    std::array<float, 8192> samples;
    // The assertion also ends the loop: at the end of the stream or on an error no data comes, and
    // the position would never reach the goal.
    while (PositionOf(channel) < seconds)
        ASSERT_GT(BASS_ChannelGetData(channel, samples.data(), sizeof samples | BASS_DATA_FLOAT), 0);
}

class AudioBench : public AudioTest
{
protected:
    // Noise uses all of the bit rate, and is loud enough to keep the compressor at work.
    std::filesystem::path MakeSong() const
    {
        const auto piece = Encode("piece.mp3", "1.6*random(0)-0.8|sin(2*PI*440*t):d=20", {"-b:a", "256k"});
        // -stream_loop counts the repeats after the first pass: 240 / 20 - 1 = 11 repeats, so 12
        // passes of 20 seconds. Copying the stream saves encoding it again.
        Ffmpeg({"-stream_loop", kSongSeconds / 20 - 1, "-i", piece, "-c", "copy", m_folder / "song.mp3"});
        return m_folder / "song.mp3";
    }
};

TEST_F(AudioBench, Decoding)
{
    const auto song = MakeSong();
    // Decoding uses the channel up, so each run opens its own, and opening and adding the effects
    // count in the time. The ffmpeg command likewise pays for its start in each run.
    const double ours = BestSeconds(3, [&] {
        const ScopedChannel channel{OpenToDecode(song)};
        AddEffects(channel);
        DecodeUntil(channel, kSongSeconds);
    });
    std::string filters;
    // 32 << band doubles the frequency from band to band, from 32 Hz up to 16384 Hz. The comma
    // after each entry joins it to the next, and the last one to the compressor.
    for (int band = 0; band < 10; ++band)
        filters += "equalizer=f=" + std::to_string(32 << band) + ":t=o:w=1:g=" + std::to_string(kGains[band]) + ',';
    filters += "acompressor=threshold=0.63:ratio=5:attack=2.2:release=400:makeup=1.26";
    const double theirs = BestSeconds(3, [&] { Ffmpeg({"-i", song, "-af", filters, "-f", "null", "-"}); });

    Report("Audio: MP3 through the effects", kSongSeconds / ours, "x real time");
    ReportAtLeast("Audio: the same against the ffmpeg command", theirs / ours, 2, "x");

    const ScopedChannel channel{OpenToDecode(song)};
    // The first ten seconds bring in what decoding needs at the start, so that only growth during
    // the rest of the song is counted.
    DecodeUntil(channel, 10);
    const double early = ResidentMegabytes();
    DecodeUntil(channel, kSongSeconds);
    ReportAtMost("Audio: memory gained over a four-minute song", ResidentMegabytes() - early, 1, "MB");
}

TEST_F(AudioBench, Opening)
{
    ASSERT_TRUE(BASS_Init(kDefaultAudioDevice, 44100, 0));
    // The files are all made while this list is built, before any timing starts.
    for (const auto& file : {MakeSong(), Encode("a.ogg", "random(0):d=30"), Encode("a.flac", "random(0):d=30")})
    {
        const double seconds =
            BestSeconds(10, [&] { ASSERT_TRUE(BASS_StreamFree(BASS_StreamCreateFile(file.c_str(), 0))); });
        ReportAtMost("Audio: open a local " + file.extension().string(), 1000 * seconds, 10, "ms");
    }
}

TEST_F(AudioBench, PlayingWhileTheCallerIsBlocked)
{
    ASSERT_TRUE(BASS_Init(kDefaultAudioDevice, 44100, 0));
    const Recorder recorder;
    const ScopedChannel channel{BASS_StreamCreateFile(Encode("a.mp3", "0.5*sin(2*PI*440*t):d=30").c_str(), 0)};
    AddEffects(channel);
    BASS_ChannelPlay(channel, false);
    // Waiting until the tone is heard keeps the delay of the start from counting as a gap.
    ASSERT_TRUE(recorder.WaitForPitch(440));

    const double from = recorder.Recorded().Seconds();
    // Blocks the thread that started the channel, as a busy interface would. The slice below
    // begins just before this sleep.
    std::this_thread::sleep_for(2s);
    recorder.Listen(0.5);
    const Sound heard = recorder.Recorded();
    ReportAtMost("Audio: longest gap with the interface blocked for 2 s",
                 1000 * heard.Slice(from, heard.Seconds()).LongestGap(), 1, "ms");
}

} // namespace
} // namespace ovra::bench
