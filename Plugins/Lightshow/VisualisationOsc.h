// The oscilloscope: the waveform as a line or as dots, with trails that can stream outwards.
#pragma once

#include "Lightshow/VisualisationBase.h"

namespace ovra {

class VisualisationOsc final : public VisualisationBase
{
public:
    VisualisationOsc();

private:
    void DrawOver(const Frame& frame, Pixel colour) override;

    FrameZoomer m_zoomer;
};

} // namespace ovra
