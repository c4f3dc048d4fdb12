#include "Player/ChannelEffects.h"

namespace ovra {
namespace {

// The equaliser comes first, so that the compressor catches the peaks that it makes.
constexpr int kEqualizerPriority = 3;
constexpr int kCompressorPriority = 2;

constexpr float kBandRange = 15.0f; // dB either way
constexpr BASS_BFX_COMPRESSOR2 kCompressor{.fGain = 2.0f,
                                           .fThreshold = -4.0f,
                                           .fRatio = 5.0f,
                                           .fAttack = 2.2f,
                                           .fRelease = 400.0f,
                                           .lChannel = BASS_BFX_CHANALL};

} // namespace

void ChannelEffects::Attach(AudioHandle channel, bool equalizer, bool compressor)
{
    if (channel == m_channel)
    {
        BASS_ChannelRemoveFX(channel, m_eqFx);
        BASS_ChannelRemoveFX(channel, m_compressorFx);
    }
    *this = {};
    m_channel = channel;
    if (!equalizer)
        return;

    if (compressor)
    {
        m_compressorFx = BASS_ChannelSetFX(channel, BASS_FX_BFX_COMPRESSOR2, kCompressorPriority);
        BASS_FXSetParameters(m_compressorFx, &kCompressor);
    }
    m_eqFx = BASS_ChannelSetFX(channel, BASS_FX_BFX_PEAKEQ, kEqualizerPriority);
}

void ChannelEffects::SetBands(const OvraPlayer::Bands& bands) const
{
    if (!m_eqFx)
        return;
    for (int band = 0; band < OvraPlayer::kBandCount; ++band)
    {
        const BASS_BFX_PEAKEQ parameters{.lBand = band,
                                         .fBandwidth = 1.0f,
                                         .fCenter = OvraPlayer::GetEqualizerBandFrequency(band),
                                         .fGain = static_cast<float>(bands[band] - 50) / 50.0f * kBandRange,
                                         .lChannel = BASS_BFX_CHANALL};
        BASS_FXSetParameters(m_eqFx, &parameters);
    }
}

} // namespace ovra
