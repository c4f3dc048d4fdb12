#include "Lightshow/VisualisationSpec.h"

#include <algorithm>
#include <cmath>

namespace ovra {
namespace {

constexpr std::size_t kBinCount = 1024;
constexpr float kPeakFall = 3.0f; // heights a unit of the clock
constexpr float kGain = 1.5f;
constexpr int kBarGap = 2;

// The bands span ten octaves; the low ones, narrower than a bin, get one each.
std::size_t LastBinOf(int band, std::size_t firstBin)
{
    const auto last = static_cast<std::size_t>(std::exp2(band * 10.0 / (VisualisationSpec::kBandCount - 1)));
    return std::clamp(last, firstBin, kBinCount - 1);
}

// 0 to 1. The logarithm keeps the wide bands from towering over the narrow ones.
float LevelOf(std::span<const float> bins)
{
    float sum = 0;
    for (const float magnitude : bins)
        sum += std::isfinite(magnitude) ? std::max(magnitude, 0.0f) : 0.0f;
    return std::min(std::sqrt(sum / std::log10(static_cast<float>(bins.size() + 10))) * kGain, 1.0f);
}

} // namespace

VisualisationSpec::VisualisationSpec() : VisualisationBase(kBinCount) {}

void VisualisationSpec::Update(float step, bool playing)
{
    VisualisationBase::Update(step, playing);
    if (!m_settings.peaks)
        return;
    for (float& peak : m_peaks)
        peak = std::max(peak - kPeakFall * step, 0.0f);
}

// A raised mark falls at every tick.
bool VisualisationSpec::IsSteady() const
{
    return !m_settings.peaks || std::ranges::all_of(m_peaks, [](float peak) { return peak == 0; });
}

void VisualisationSpec::DrawOver(const Frame& frame, Pixel colour)
{
    if (m_settings.motionBlur)
        FadeAlpha(frame, m_settings.blurAmount);
    else
        ClearFrame(frame);

    std::size_t firstBin = 1; // bin 0 is no sound, only an offset
    for (int band = 0; band < kBandCount; ++band)
    {
        const std::size_t lastBin = LastBinOf(band, firstBin);
        DrawBand(frame, band, LevelOf(GetSamples().subspan(firstBin, lastBin - firstBin + 1)), colour);
        firstBin = lastBin + 1;
    }
}

void VisualisationSpec::DrawBand(const Frame& frame, int band, float level, Pixel colour)
{
    const int left = frame.width * band / kBandCount;
    const int width = std::max(frame.width / kBandCount - kBarGap, 1);
    const auto lastRow = static_cast<float>(frame.height - 1);
    const int height = static_cast<int>(level * lastRow);
    for (int y = frame.height - height; y < frame.height; ++y)
        std::fill_n(frame.Row(y) + left, width, colour);

    if (m_settings.peaks)
    {
        float& peak = m_peaks[band];
        peak = std::max(peak, static_cast<float>(height) / lastRow);
        std::fill_n(frame.Row(frame.height - 1 - static_cast<int>(lastRow * peak)) + left, width, colour);
    }
}

} // namespace ovra
