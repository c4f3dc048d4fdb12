// The equaliser and the compressor on the channel that is being heard.
#pragma once

#include "Audio/OvraAudio.h"
#include "Player/OvraPlayer.h"

namespace ovra {

class ChannelEffects
{
public:
    // Replaces the effects of this channel. A previous channel keeps its own while it fades out.
    void Attach(AudioHandle channel, bool equalizer, bool compressor);
    void SetBands(const OvraPlayer::Bands& bands) const;

private:
    AudioHandle m_channel = 0;
    AudioHandle m_eqFx = 0;
    AudioHandle m_compressorFx = 0;
};

} // namespace ovra
