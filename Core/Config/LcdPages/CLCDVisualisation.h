// The two controls of the LCD pages that show the sound itself.
#pragma once

#include "Lcd/LcdControls.h"

#include <array>

namespace ovra {

// From -1 to 1.
using LcdSamples = std::array<float, 40>;

class CLCDVisualisation final : public CLCDBase
{
public:
    enum class Mode
    {
        Oscilloscope,
        LevelBar
    };

    CLCDVisualisation(Mode mode, const LcdArea& area) : CLCDBase(area), m_mode(mode) {}

    void SetSamples(const LcdSamples& samples) { m_samples = samples; }
    void SetLevel(float level) { m_level = level; } // 0 to 1

    void Draw(LcdSurface& surface) override;

private:
    void DrawOscilloscope(LcdSurface& surface) const;
    void DrawLevelBar(LcdSurface& surface) const;

    Mode m_mode;
    LcdSamples m_samples{};
    float m_level = 0;
};

} // namespace ovra
