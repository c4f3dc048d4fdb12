/*
 * Plays generated tones of level 0.4 and compares what the recorder hears and the player reports
 * with levels worked out from the settings. Checks on the recorder wait for the expected level, as
 * a change takes time to be heard.
 */
#include "PlayerFixture.h"

#include <algorithm>
#include <cmath>

namespace ovra::test {
namespace {

class PlayerSound : public PlayerFixture
{
protected:
    bool Hears(double left, double right) const
    {
        return m_recorder.WaitFor([=](const Sound& sound) {
            return std::abs(sound.Channel(0).Level() - left) < 0.01 &&
                   std::abs(sound.Channel(1).Level() - right) < 0.01;
        });
    }

    Recorder m_recorder;
};

TEST_F(PlayerSound, VolumeBalanceAndMuteReachTheSpeakersAndTheMeters)
{
    // Left is 0.4 * 0.5 * 0.5 = 0.1 and right 0.4 * 0.5 = 0.2: a positive balance lowers the left
    // side only.
    m_player.SetVolume(0.5f);
    m_player.SetBalance(0.5f);
    Play(MakeTone(440, 60));
    EXPECT_TRUE(Hears(0.1, 0.2));
    EXPECT_NEAR(m_player.GetLevelLeft(), 0.1, 0.01);
    EXPECT_NEAR(m_player.GetLevelRight(), 0.2, 0.01);

    m_player.SetMute(true);
    // Both values are beyond their range and count as 1 and -1, so unmuting gives 0.4 on the left
    // and nothing on the right.
    m_player.SetVolume(7.0f);
    m_player.SetBalance(-7.0f);
    EXPECT_TRUE(m_recorder.WaitForSilence());
    EXPECT_EQ(m_player.GetLevelLeft(), 0.0f);

    m_player.ToggleMute();
    EXPECT_TRUE(Hears(0.4, 0.0));
    EXPECT_EQ(m_player.GetVolume(), 1.0f);
}

TEST_F(PlayerSound, TheEqualiserFollowsToTheNextTrackAndTheCompressorNeedsIt)
{
    OvraPlayer::Bands bands;
    bands.fill(50);
    bands[5] = -20; // 1024 Hz, limited to -15 dB
    m_player.SetEqualizer(bands);
    m_player.EnableCompressor(true);
    Play(MakeTone(1024, 60));
    EXPECT_TRUE(Hears(0.4, 0.4));

    // Below its threshold the compressor only adds its 2 dB.
    m_player.EnableEqualizer(true);
    // The band's -15 dB turn 0.4 into 0.071, and 2 dB more make 0.09.
    EXPECT_TRUE(Hears(0.09, 0.09));
    m_player.EnableCompressor(false);
    EXPECT_TRUE(Hears(0.071, 0.071));

    m_player.Stop();
    ASSERT_TRUE(m_recorder.WaitForSilence());
    m_player.Play();
    EXPECT_TRUE(Hears(0.071, 0.071));
}

TEST_F(PlayerSound, VisualisationsGetWhatIsPlayingAndNoMoreThanTheyAskFor)
{
    // One value more than the 512 asked for: the last keeps its -9 unless a call writes too far.
    std::vector<float> values(513, -9.0f);
    EXPECT_FALSE(m_player.GetOscilloscopeData(values.data(), 512));

    m_player.SetVolume(0.5f);
    // Ten steps of 44100 / 1024 Hz, so the spectrum peaks at index 10.
    Play(MakeTone(44100.0 * 10 / 1024, 60));
    ASSERT_TRUE(WaitForPosition(300));

    ASSERT_TRUE(m_player.GetOscilloscopeData(values.data(), 512));
    // The peak is still 0.4 at half volume.
    EXPECT_NEAR(*std::ranges::max_element(values), 0.4, 0.02);
    ASSERT_TRUE(m_player.GetSpectrumData(values.data(), 1));
    EXPECT_EQ(std::ranges::max_element(values) - values.begin(), 10);
    EXPECT_FALSE(m_player.GetSpectrumData(values.data(), 5));
    EXPECT_EQ(values.back(), -9.0f);

    // The tone fills one band of the middle nine.
    float bass, mid, treble;
    m_player.GetLevelBassMidTreble(bass, mid, treble);
    EXPECT_EQ(bass + treble, 0.0f);
    EXPECT_FLOAT_EQ(mid, 0.5f / 9);
}

} // namespace
} // namespace ovra::test
