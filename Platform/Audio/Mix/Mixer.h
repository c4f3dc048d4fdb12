// Adds the playing voices together for the device thread.
#pragma once

#include "Audio/Mix/Voice.h"

namespace ovra::audio {

class Mixer
{
public:
    Mixer(int frequency, bool mono) : m_frequency(frequency), m_mono(mono) {}

    int Frequency() const { return m_frequency; }

    // A voice must be removed before it is destroyed. It fades out when it goes, so stopping never clicks.
    void Add(Voice& voice);
    void Remove(Voice& voice);

    // Notified when there may be sound to mix again.
    Wakeup& Supply() { return m_supply; }
    bool HasSound();

    // Fills the block, with silence where there is no sound. Its first frame will be heard at the time given.
    void Render(std::span<Frame> block, Clock::time_point heardAt);

private:
    const int m_frequency;
    const bool m_mono;
    Wakeup m_supply;

    std::mutex m_mutex; // taken before a voice's
    std::vector<Voice*> m_voices;
    std::array<Frame, 512> m_tail{}; // the fade-outs of removed voices, with which the next block begins
};

} // namespace ovra::audio
