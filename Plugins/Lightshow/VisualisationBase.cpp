#include "Lightshow/VisualisationBase.h"

#include <algorithm>

namespace ovra {
namespace {

constexpr float kDriftPerTick = 0.01f; // of the distance to the target

// Without an early way out, so that it is compiled to compare many pixels at a time.
bool SamePixels(std::span<const Pixel> these, std::span<const Pixel> those)
{
    if (these.size() != those.size())
        return false;
    Pixel difference = 0;
    for (std::size_t index = 0; index < these.size(); ++index)
        difference |= these[index] ^ those[index];
    return difference == 0;
}

} // namespace

void VisualisationBase::Update(float step, bool playing)
{
    if (m_settings.randomColour && playing)
        m_randomColourAge += step;
    StepColour();
}

bool VisualisationBase::Draw(const Frame& frame)
{
    if (frame.width < 1 || frame.height < 2)
        return false;
    const auto [red, green, blue] = m_current;
    const DrawnWith inputs{
        frame.pixels, frame.width, frame.height,
        MakePixel(static_cast<unsigned>(red), static_cast<unsigned>(green), static_cast<unsigned>(blue))};

    // A picture is drawn from the one before, the samples, the colour and the settings alone. So once a draw has left
    // the frame as it was, the next one with the same inputs would too, and the silence of a stopped player costs
    // only a comparison. The frame is compared because its owner may have changed it, or be new at the same place.
    const bool repeated = IsSteady() && inputs == m_last && std::ranges::equal(m_samples, m_lastSamples);
    if (repeated && m_resting && SamePixels(frame.All(), m_before))
        return true;
    if (repeated)
        m_before.assign(frame.All().begin(), frame.All().end());

    DrawOver(frame, inputs.colour);
    m_resting = repeated && SamePixels(frame.All(), m_before);
    m_last = inputs;
    m_lastSamples.assign(m_samples.begin(), m_samples.end());
    return true;
}

void VisualisationBase::SetBaseColour(Pixel colour, bool jump)
{
    m_base = {static_cast<float>(RedOf(colour)), static_cast<float>(GreenOf(colour)),
              static_cast<float>(BlueOf(colour))};
    if (jump && !m_settings.randomColour)
        m_current = m_base;
}

void VisualisationBase::StepColour()
{
    if (!m_settings.randomColour)
    {
        m_target = m_base;
    }
    else if (m_randomColourAge >= kRandomColourPeriod)
    {
        m_randomColourAge = 0;
        for (float& channel : m_target)
            channel = static_cast<float>(m_random() % 255);
    }
    for (std::size_t i = 0; i < m_current.size(); ++i)
        m_current[i] += (m_target[i] - m_current[i]) * kDriftPerTick;
}

} // namespace ovra
