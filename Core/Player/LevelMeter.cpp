/*
 * Measures a channel's peaks and the share of loud bands in three frequency ranges, and keeps both
 * results until Invalidate empties them. Both getters take one path: a kept value is handed back,
 * and an empty cache is filled by the matching measuring function. The caches do not record the
 * channel, so a different handle still gets the kept values.
 */
#include "Player/LevelMeter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ovra {
namespace {

LevelMeter::Peaks MeasurePeaks(AudioHandle channel)
{
    constexpr float kFullScale = 32768.0f;

    const std::int64_t level = BASS_ChannelGetLevel(channel);
    if (level < 0)
        return {};
    return {static_cast<float>(level & 0xFFFF) / kFullScale, static_cast<float>(level >> 16) / kFullScale};
}

// The spectrum is cut into 27 bands that widen evenly on a logarithmic scale, nine to each range.
LevelMeter::Ranges MeasureRanges(AudioHandle channel)
{
    constexpr int kBins = 1024;
    constexpr int kBandsPerRange = 9;
    constexpr int kLastBand = 3 * kBandsPerRange - 1;
    constexpr float kSensitivity = 2.7f;

    std::array<float, kBins> spectrum{};
    BASS_ChannelGetData(channel, spectrum.data(), BASS_DATA_FFT2048);

    std::array<float, 3> loudBands{};
    int first = 0;
    for (int band = 0; band <= kLastBand; ++band)
    {
        // Each band takes at least one bin: band 1 would end at exp2(0.38), cut to 1, where band 0
        // ended, so it is raised to 2. The last band's 1024 is held to 1023.
        const int top = std::clamp(static_cast<int>(std::exp2(band * 10.0 / kLastBand)), first + 1, kBins - 1);
        const float sum = std::accumulate(spectrum.begin() + first, spectrum.begin() + top, 0.0f);
        // The divisor grows slowly with the band's width: a single bin needs a sum of about 0.14
        // to count as loud, the 239 bins of the last band about 0.33.
        if (std::sqrt(sum / std::log10(static_cast<float>(top - first + 10))) * kSensitivity >= 1.0f)
            ++loudBands[band / kBandsPerRange];
        first = top;
    }
    return {loudBands[0] / kBandsPerRange, loudBands[1] / kBandsPerRange, loudBands[2] / kBandsPerRange};
}

template <typename T>
T MeasureOnce(Guarded<std::optional<T>>& cache, T (*measure)(AudioHandle), AudioHandle channel)
{
    std::optional<T> value = cache.Get();
    if (!value)
    {
        value = measure(channel);
        cache.Set(value);
    }
    return *value;
}

} // namespace

LevelMeter::Peaks LevelMeter::GetPeaks(AudioHandle channel) const
{
    return MeasureOnce(m_peaks, MeasurePeaks, channel);
}

LevelMeter::Ranges LevelMeter::GetRanges(AudioHandle channel) const
{
    return MeasureOnce(m_ranges, MeasureRanges, channel);
}

void LevelMeter::Invalidate()
{
    m_peaks.Set(std::nullopt);
    m_ranges.Set(std::nullopt);
}

} // namespace ovra
