/*
 * Draws the waveform over the frame's previous picture, which is first zoomed and faded, or
 * cleared when motion blur is off. The wave comes last, so it is not faded in its own frame.
 */
#include "Lightshow/VisualisationOsc.h"

namespace ovra {
namespace {

constexpr std::size_t kSampleCount = 256;
constexpr std::size_t kShownSamples = 192; // one for each column of the window's own picture

} // namespace

VisualisationOsc::VisualisationOsc() : VisualisationBase(kSampleCount) {}

void VisualisationOsc::DrawOver(const Frame& frame, Pixel colour)
{
    if (m_settings.motionBlur)
    {
        // 192 by 160 gives offsets of 4.8 and 4.
        if (m_settings.zoomer)
            m_zoomer.ZoomPreviousFrame(frame, static_cast<float>(frame.width) / 40,
                                       static_cast<float>(frame.height) / 40);
        FadeAlpha(frame, m_settings.blurAmount);
    }
    else
    {
        ClearFrame(frame);
    }
    DrawWave(frame, GetSamples().first(kShownSamples), m_settings.lineScope, colour);
}

} // namespace ovra
