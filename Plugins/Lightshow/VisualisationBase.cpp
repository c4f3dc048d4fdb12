#include "Lightshow/VisualisationBase.h"

namespace ovra {
namespace {

constexpr float kDriftPerTick = 0.01f; // of the distance to the target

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
    DrawOver(frame, MakePixel(static_cast<unsigned>(red), static_cast<unsigned>(green), static_cast<unsigned>(blue)));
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
