// The levels of a channel, before volume and balance. Each is measured once a heartbeat, however many ask and from
// whichever thread.
#pragma once

#include "Audio/OvraAudio.h"
#include "Player/Guarded.h"

#include <array>
#include <optional>

namespace ovra {

class LevelMeter
{
public:
    struct Peaks
    {
        float left = 0.0f;
        float right = 0.0f;
    };

    // Bass, mid and treble: for each, the share of its nine bands that are loud.
    using Ranges = std::array<float, 3>;

    Peaks GetPeaks(AudioHandle channel) const;
    Ranges GetRanges(AudioHandle channel) const;
    void Invalidate();

private:
    mutable Guarded<std::optional<Peaks>> m_peaks;
    mutable Guarded<std::optional<Ranges>> m_ranges;
};

} // namespace ovra
