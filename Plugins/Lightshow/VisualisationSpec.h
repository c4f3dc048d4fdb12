// The spectrum analyser: 28 bars on a logarithmic scale of frequency, with falling peak marks.
#pragma once

#include "Lightshow/VisualisationBase.h"

namespace ovra {

class VisualisationSpec final : public VisualisationBase
{
public:
    static constexpr int kBandCount = 28;

    VisualisationSpec();

    void Update(float step, bool playing) override;

private:
    void DrawOver(const Frame& frame, Pixel colour) override;
    bool IsSteady() const override;
    void DrawBand(const Frame& frame, int band, float level, Pixel colour);

    std::array<float, kBandCount> m_peaks{}; // 0 to 1 of the height
};

} // namespace ovra
