/*
 * Draws the sound as a joined-up trace or as a rising bar, whichever mode it was built with, from
 * the samples or level set last.
 */
#include "Config/LcdPages/CLCDVisualisation.h"

namespace ovra {
namespace {

constexpr int kPixelsPerSample = 4;
constexpr float kFreeBelowBar = 0.17f; // of the height: the arrows are there

} // namespace

void CLCDVisualisation::Draw(LcdSurface& surface)
{
    if (m_mode == Mode::Oscilloscope)
        DrawOscilloscope(surface);
    else
        DrawLevelBar(surface);
}

void CLCDVisualisation::DrawOscilloscope(LcdSurface& surface) const
{
    const float middle = static_cast<float>(GetArea().height) / 2;
    const auto pointOf = [&](int index) {
        // Sample 39, the last, lands at x = 156; a value of -1 maps to y = 0 and 1 to the full
        // height.
        return POINT{index * kPixelsPerSample, static_cast<LONG>(middle * m_samples[index] + middle)};
    };
    for (int index = 1; index < std::ssize(m_samples); ++index)
        surface.DrawLine(pointOf(index - 1), pointOf(index));
}

void CLCDVisualisation::DrawLevelBar(LcdSurface& surface) const
{
    const auto base = static_cast<int>(static_cast<float>(GetArea().height) * (1 - kFreeBelowBar));
    // At a height of 50 the base is 41, so a level of 0.5 fills 20 rows from row 21 down.
    const auto height = static_cast<int>(m_level * static_cast<float>(base));
    surface.Fill({0, base - height, GetArea().width, height});
}

} // namespace ovra
