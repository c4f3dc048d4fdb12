/*
 * Runs a timer that picks up changed settings and, while the window shows, draws a frame into
 * m_picture and paints it. A draw fetches samples, zooms and fades or else clears what the frame
 * holds, and lays the wave on top. Requests from other components enter at DrawScope too, so their
 * draws also advance the random colour.
 */
#include "Glance/GlanceWindow.h"

#include "Glance/Resource.h"
#include "Prism/Framework/HostWords.h"
#include "Visualisation/PaintFrame.h"

namespace ovra::v4 {
namespace {

constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kFrameMs = 25;
// At 25 ms a tick, 200 draws last about five seconds when the window alone is drawing.
constexpr int kDrawsPerRandomColour = 200;

float ZoomOffsetOf(int extent)
{
    // A picture 256 wide gives 6.4 and one 192 high gives 4.8. Below 40 the result would be under
    // one pixel, so it becomes 0.
    return extent < 40 ? 0.0f : static_cast<float>(extent) * 0.025f;
}

} // namespace

void GlanceWindow::Init(HINSTANCE instance)
{
    SetDialog(instance, IDD_GLANCE, nullptr);
    Create(false, false);
    SetTimer(kFrameTimer, kFrameMs);
}

bool GlanceWindow::OnCancel()
{
    m_owner.SetShown(false);
    return true;
}

bool GlanceWindow::OnTimer(UINT_PTR)
{
    // Settings are read even while the window is hidden, since requests are drawn with them as
    // well.
    if (m_owner.GetConfig().TakeChanged())
        ReadSettings();
    if (IsVisible())
    {
        // After the first tick this changes nothing, and the old pixels stay for the trails.
        m_picture.resize(kPictureWidth * kPictureHeight);
        const Frame frame{m_picture.data(), kPictureWidth, kPictureHeight};
        DrawScope(frame, nullptr);
        PaintFrame(m_hwnd, frame);
    }
    return false;
}

void GlanceWindow::ReadSettings()
{
    const ComponentConfig& config = m_owner.GetConfig();
    m_motionBlur = config.IsTrue("MotionBlur");
    m_randomColour = config.IsTrue("RandomColor");
    m_zoom = config.IsTrue("Zoomer");
    m_lineMode = config.ValueEquals("Scope", "line");
    m_blurAmount = static_cast<float>(config.GetInt("BlurAmount")) * 0.01f;
}

void GlanceWindow::FetchSamples()
{
    m_host.Send(word::kGetOscBuffer, word::kGetOscBuffer.value(m_samples.front()),
                word::kNumValues(static_cast<int>(m_samples.size())));
}

void GlanceWindow::DrawScope(const Frame& frame, const RGBQUAD* baseColour)
{
    FetchSamples();
    // Zooming without blur would be wasted, as ClearFrame would wipe out the result.
    if (m_motionBlur && m_zoom)
        m_zoomer.ZoomPreviousFrame(frame, ZoomOffsetOf(frame.width), ZoomOffsetOf(frame.height));
    if (m_motionBlur)
        FadeAlpha(frame, m_blurAmount);
    else
        ClearFrame(frame);
    DrawWave(frame, m_samples, m_lineMode, NextColour(baseColour));
}

Pixel GlanceWindow::NextColour(const RGBQUAD* baseColour)
{
    // A base colour counts only while random colours are off.
    if (!m_randomColour)
    {
        m_colour = baseColour ? MakePixel(baseColour->rgbRed, baseColour->rgbGreen, baseColour->rgbBlue)
                              : MakePixel(255, 255, 255);
    }
    else if (++m_drawsInColour > kDrawsPerRandomColour)
    {
        // The 201st draw gets here and restarts the count; until then the colour stays as it was.
        m_drawsInColour = 0;
        const unsigned red = m_random() % 255, green = m_random() % 255, blue = m_random() % 255;
        m_colour = MakePixel(red, green, blue);
    }
    return m_colour;
}

} // namespace ovra::v4
