/*
 * Moves Lightshow's options between the page and the configuration, with one table of check boxes
 * for both directions. The blur bar is handled apart from the table.
 */
#include "Lightshow/GlanceConfig.h"

#include "Lightshow/LightshowSettings.h"
#include "Lightshow/Resource.h"

namespace ovra {
namespace {

using namespace lightshow;

// Per cent: PushSettings divides by 100, so the bar covers 0.2 to 0.8.
constexpr int kLeastBlur = 20;
constexpr int kMostBlur = 80;

constexpr BoundCheckBox kBoxes[] = {
    {IDC_OSCILLOSCOPE, kType, false, kTypeOscilloscope, nullptr},
    {IDC_SPECTRUM, kType, true, kTypeSpectrum, nullptr},
    {IDC_LINE_SCOPE, kScope, true, kScopeLine, nullptr},
    {IDC_DOT_SCOPE, kScope, false, kScopeDot, nullptr},
    {IDC_ZOOMER, kZoomer, true},
    {IDC_PEAKS, kPeaks, true},
    {IDC_WINDOW_TITLE, kWindowTitle, true},
    {IDC_RANDOM_COLOUR, kRandomColor, false},
    {IDC_MOTION_BLUR, kMotionBlur, true},
};

} // namespace

void GlanceConfig::LoadSettings()
{
    LoadCheckBoxes(kBoxes);
    LoadTrackBar(IDC_BLUR_AMOUNT, kBlurAmount, kLeastBlur, kMostBlur);
    UpdateControls();
}

void GlanceConfig::SaveSettings()
{
    SaveCheckBoxes(kBoxes);
    SaveTrackBar(IDC_BLUR_AMOUNT, kBlurAmount);
    // This reads the setting back from the configuration, so it must follow SaveCheckBoxes.
    m_window.ApplyWindowTitle();
}

void GlanceConfig::UpdateControls()
{
    // The zoomer works only on a blurred picture, so its box follows motion blur.
    for (const int id : {IDC_LESS_BLUR, IDC_MORE_BLUR, IDC_BLUR_AMOUNT, IDC_ZOOMER})
        EnableItem(id, IsChecked(IDC_MOTION_BLUR));
}

} // namespace ovra
