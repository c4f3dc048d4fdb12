/*
 * Checks the measurements of Sound against tones of known pitch, level and length: one made by
 * sox, and one from WriteTone that is then damaged on purpose. The recorder's test, built on
 * Windows only, relies on the same measurements to judge what was heard.
 */
#include "Support/Recorder.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace ovra::test {
namespace {

TEST(Sound, MeasuresAToneThatAnIndependentToolMade)
{
    const TempFolder folder;
    const auto file = folder / "tone.flac";
    RunTool({"sox", "-n", "-r", 44100, "-c", 2, file, "synth", "1", "sine", 1234, "vol", "0.25", "pad", "0.5", "0.5"});

    const Sound padded = DecodeWithFfmpeg(file);
    const Sound tone = padded.Trimmed();
    EXPECT_NEAR(padded.Seconds(), 2, 0.001);
    EXPECT_NEAR(tone.Seconds(), 1, 0.01);
    EXPECT_NEAR(padded.Pitch(), 1234, 0.5);
    EXPECT_NEAR(tone.Level(), 0.25, 0.005);
    EXPECT_NEAR(tone.LevelAt(1234), 0.25, 0.005);
    EXPECT_LT(tone.LevelAt(1000), 0.001);
    EXPECT_TRUE(padded.Slice(0, 0.4).IsSilent());
    EXPECT_EQ(padded.Slice(0, 0.4).Pitch(), 0);
}

TEST(Sound, FindsADropOut)
{
    const TempFolder folder;
    Sound sound = DecodeWithFfmpeg(WriteTone(folder / "tone.wav"));
    EXPECT_LT(sound.LongestGap(), 0.001);
    // A clean sine steps by at most 2 pi x 0.5 x 440 / 44,100 = 0.031.
    EXPECT_LT(sound.LargestStep(), 0.04);

    // Samples are interleaved in stereo, so frames 10,000 to 10,440 go silent in both channels:
    // 441 / 44,100 = 0.01 s.
    std::fill_n(sound.samples.begin() + 2 * 10'000, 2 * 441, 0.0f);
    EXPECT_NEAR(sound.LongestGap(), 0.01, 0.0005);
    EXPECT_GT(sound.LargestStep(), 0.4);
    EXPECT_NEAR(sound.Pitch(), 440, 0.5);
}

#ifdef _WIN32
TEST(Recorder, HearsWhatTheDesktopPlays)
{
    const TempFolder folder;
    const Recorder recorder;
    {
        const BackgroundTool player{{"paplay", WriteTone(folder / "tone.wav", {.pitch = 660, .seconds = 30})}};
        ASSERT_TRUE(recorder.WaitForPitch(660));
        EXPECT_NEAR(recorder.Listen(0.5).Channel(1).LevelAt(660), 0.5, 0.01);
    }
    EXPECT_TRUE(recorder.WaitForSilence());
    EXPECT_GT(recorder.Recorded().Trimmed().Seconds(), 0.5);
}
#endif

} // namespace
} // namespace ovra::test
