/*
 * Measures the equalizer and the compressor by sending sines through an EffectChain, without a
 * device or a file. A test adds effects under handles it picks itself, sets their parameters, and
 * has PeakThrough report the output level in dB. The chain keeps its state between measurements,
 * so each one runs long enough for the effects to settle.
 */
#include "Audio/Mix/Effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace ovra::audio {
namespace {

constexpr AudioHandle kEqualizer = 1;
constexpr AudioHandle kCompressor = 2;

BASS_BFX_PEAKEQ Band(int band, float gain)
{
    return {band, 1.0f, 0.0f, static_cast<float>(32 << band), gain, BASS_BFX_CHANALL};
}

// The peak of a sine in dB, once the chain has settled on it.
double PeakThrough(EffectChain& chain, int frequency, double pitch, double decibels)
{
    // Three seconds of sine on the right channel alone. The left must stay at exactly 0, which
    // shows that the channels do not leak into each other.
    std::vector<Frame> frames;
    for (int i = 0; i < 3 * frequency; ++i)
        frames.push_back({0, static_cast<float>(std::pow(10, decibels / 20) *
                                                std::sin(2 * std::numbers::pi * pitch * i / frequency))});
    chain.Process(frames);
    float peak = 0;
    // The last quarter of a second is measured, after filters and compressor have had 2.75 s to
    // settle.
    for (const Frame& frame : std::span{frames}.last(frequency / 4))
    {
        EXPECT_EQ(frame.left, 0.0f);
        peak = std::max(peak, std::fabs(frame.right));
    }
    return 20 * std::log10(peak);
}

TEST(Equalizer, EachBandHasItsGainAtItsCentreAndHalfOfItAtItsEdges)
{
    for (int index = 0; index < 10; ++index)
    {
        EffectChain chain{44100};
        chain.Add(kEqualizer, BASS_FX_BFX_PEAKEQ, 0);
        const BASS_BFX_PEAKEQ band = Band(index, index % 2 ? -15.0f : 15.0f);
        ASSERT_EQ(chain.Set(kEqualizer, &band), AudioError::None);
        EXPECT_NEAR(PeakThrough(chain, 44100, band.fCenter, 0), band.fGain, 0.05) << index;
        if (index < 9) // the highest is lopsided, so close to half the rate
        {
            // A band one octave wide has its lower edge at the centre divided by the square root
            // of 2. With 15 dB at the centre, 7.5 dB are expected there.
            EXPECT_NEAR(PeakThrough(chain, 44100, band.fCenter / std::numbers::sqrt2, 0), band.fGain / 2, 0.5) << index;
        }
        // A tone far from the band must pass unchanged: 10000 Hz for centres up to 512 Hz, 50 Hz
        // for those from 1024 Hz.
        EXPECT_NEAR(PeakThrough(chain, 44100, index < 5 ? 10000 : 50, 0), 0, 0.1) << index;
    }
}

TEST(Equalizer, SkipsBandsBeyondHalfTheRateAndRefusesNonsense)
{
    EffectChain chain{22050};
    chain.Add(kEqualizer, BASS_FX_BFX_PEAKEQ, 0);
    const BASS_BFX_PEAKEQ highest = Band(9, 15);
    EXPECT_EQ(chain.Set(kEqualizer, &highest), AudioError::None);
    for (const BASS_BFX_PEAKEQ& band : {Band(10, 3), Band(7, NAN), Band(7, 1000), BASS_BFX_PEAKEQ{}})
        EXPECT_EQ(chain.Set(kEqualizer, &band), AudioError::BadArgument);
    // Half the rate is 11025 Hz, so a band at 16384 Hz would fold back to 5666 Hz if it were not
    // skipped.
    EXPECT_NEAR(PeakThrough(chain, 22050, 22050 - 16384, 0), 0, 0.01);
}

TEST(Compressor, ReducesOnlyAboveTheThresholdAndRunsInOrderOfPriority)
{
    const BASS_BFX_COMPRESSOR2 settings{2.0f, -4.0f, 5.0f, 2.2f, 400.0f, BASS_BFX_CHANALL};
    const BASS_BFX_PEAKEQ boost = Band(5, 12);
    for (const bool equalizerFirst : {true, false})
    {
        EffectChain chain{44100};
        chain.Add(kCompressor, BASS_FX_BFX_COMPRESSOR2, 2);
        chain.Set(kCompressor, &settings);
        // Below the threshold of -4 dB only the output gain of 2 dB acts: -20 becomes -18.
        EXPECT_NEAR(PeakThrough(chain, 44100, 1024, -20), -18, 0.05);
        // 6 dB is 10 above the threshold. The ratio of 5 leaves 2 of them, and the gain brings the
        // result to 0.
        EXPECT_NEAR(PeakThrough(chain, 44100, 1024, 6), -4 + 10.0 / 5 + 2, 0.4);

        chain.Add(kEqualizer, BASS_FX_BFX_PEAKEQ, equalizerFirst ? 3 : 1);
        chain.Set(kEqualizer, &boost);
        // The higher priority runs first. Equalizer first: -6 + 12 = 6, which the compressor turns
        // into 0 as above. Compressor first: -6 + 2 = -4, and the boost then gives 8.
        EXPECT_NEAR(PeakThrough(chain, 44100, 1024, -6), equalizerFirst ? 0 : 8, 0.4);
        EXPECT_TRUE(chain.Remove(kCompressor));
        EXPECT_NEAR(PeakThrough(chain, 44100, 1024, -6), 6, 0.05);
    }
}

} // namespace
} // namespace ovra::audio
