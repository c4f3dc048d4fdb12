/*
 * Drives one visualiser from a timer: a tick applies changed settings, fetches samples, advances
 * the visualiser and, if the window shows, draws and paints a frame. RenderInto draws the same
 * visualiser for other components and lends it their colour for a while. A new visualiser knows
 * none of the stored settings, so SelectVisualiser must be followed by PushSettings. The window's
 * border follows a setting of its own.
 */
#include "Lightshow/GlanceWindow.h"

#include "Framework/Messages/PlayerMessages.h"
#include "Lightshow/LightshowSettings.h"
#include "Lightshow/Resource.h"
#include "Lightshow/VisualisationOsc.h"
#include "Lightshow/VisualisationSpec.h"
#include "Visualisation/PaintFrame.h"

namespace ovra {
namespace {

constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT kFrameMs = 25;
constexpr float kClockStep = 0.01f;
// At 25 ms a tick, about 1.3 seconds after the last request.
constexpr int kBaseColourHoldTicks = 51;

} // namespace

using namespace lightshow;

// The visualiser made here must match the initial m_type, or SelectVisualiser would take the wrong
// one for the one wanted.
GlanceWindow::GlanceWindow(BaseComponent& owner)
    : ComponentDialog(owner), m_visualiser(std::make_unique<VisualisationSpec>())
{}

void GlanceWindow::Init(HINSTANCE instance)
{
    CreateHidden(instance, IDD_LIGHTSHOW);
    const ComponentConfig& config = m_owner.GetConfig();
    // With nothing stored, the border stays as the dialog was created.
    if (!config.GetValue(kWindowTitle).empty() && !config.GetBool(kWindowTitle))
        SetBorder(false);
    StartTicking(kFrameTimer, kFrameMs);
}

bool GlanceWindow::OnTimer(UINT_PTR id)
{
    if (id == kFrameTimer)
        Tick();
    return ComponentDialog::OnTimer(id);
}

void GlanceWindow::Tick()
{
    if (ComponentConfig& config = m_owner.GetConfig(); config.TakeChanged())
    {
        // Any word but "osc", or none, selects the spectrum.
        SelectVisualiser(config.ValueEquals(kType, kTypeOscilloscope) ? Type::Oscilloscope : Type::Spectrum);
        PushSettings();
    }

    FetchData();
    m_visualiser->Update(kClockStep, m_host.Ask(msg::kGetIsPlaying) != 0);
    // Each RenderInto restarts this count. When it runs out, the colour is not switched but drifts
    // back to white, by a hundredth of the distance a tick.
    if (m_baseColourTicks > 0 && --m_baseColourTicks == 0)
        m_visualiser->SetBaseColour(kWhite, false);

    if (!IsVisible())
        return;
    m_picture.resize(kPictureWidth * kPictureHeight);
    const Frame frame{m_picture.data(), kPictureWidth, kPictureHeight};
    // The result can be ignored, since 192 by 160 is never too small.
    m_visualiser->Draw(frame);
    PaintFrame(m_hwnd, frame);
}

void GlanceWindow::FetchData()
{
    namespace Samples = msg::Samples;
    // The visualiser decides how much is fetched: 256 values for the oscilloscope, 1024 for the
    // spectrum. So m_type and m_visualiser have to change together.
    const std::span<float> samples = m_visualiser->GetSamples();
    m_host.Send(m_type == Type::Oscilloscope ? Samples::kGetOscilloscope : Samples::kGetSpectrum,
                Samples::kBuffer(samples.data()), Samples::kBufferSize(static_cast<int>(samples.size())));
}

bool GlanceWindow::RenderInto(const Frame& frame, Pixel baseColour)
{
    // The colour is set before the draw so that this very picture shows it. With random colours
    // on, it does not replace the current one.
    m_visualiser->SetBaseColour(baseColour, true);
    m_baseColourTicks = kBaseColourHoldTicks;
    return m_visualiser->Draw(frame);
}

void GlanceWindow::CycleVisualiser()
{
    SelectVisualiser(m_type == Type::Spectrum ? Type::Oscilloscope : Type::Spectrum);
    PushSettings();
}

void GlanceWindow::SelectVisualiser(Type type)
{
    // Keeps the running visualiser, with its colour and peak marks, when other settings were
    // changed.
    if (type == m_type)
        return;
    m_type = type;
    if (type == Type::Oscilloscope)
        m_visualiser = std::make_unique<VisualisationOsc>();
    else
        m_visualiser = std::make_unique<VisualisationSpec>();
    // Without this, the next change of settings would make Tick read the old word and switch back.
    m_owner.GetConfig().SetValue(kType, type == Type::Oscilloscope ? kTypeOscilloscope : kTypeSpectrum);
}

void GlanceWindow::PushSettings()
{
    const ComponentConfig& config = m_owner.GetConfig();
    // ApplySettings also ends the resting state, so the next draw is not skipped. A blur of 80
    // becomes 0.8.
    m_visualiser->ApplySettings({.motionBlur = config.ValueEquals(kMotionBlur, L"true"),
                                 .blurAmount = config.GetFloat(kBlurAmount) / 100,
                                 .randomColour = config.ValueEquals(kRandomColor, L"true"),
                                 .lineScope = config.ValueEquals(kScope, kScopeLine),
                                 .zoomer = config.ValueEquals(kZoomer, L"true"),
                                 .peaks = config.ValueEquals(kPeaks, L"true")});
}

bool GlanceWindow::OnClick(int, int, UINT)
{
    CycleVisualiser();
    return true;
}

bool GlanceWindow::OnDoubleClick(int, int, UINT)
{
    // The toggle starts from the border that the window really has, so it works with nothing
    // stored too.
    m_owner.GetConfig().SetBool(kWindowTitle, !(GetWindowLongPtrW(m_hwnd, GWL_STYLE) & WS_BORDER));
    ApplyWindowTitle();
    return true;
}

bool GlanceWindow::OnMouseMove(int, int, UINT keys)
{
    // Makes the system treat the drag as one by the title bar, so the window can be moved without
    // having one. GetMessagePos gives the screen coordinates that this message expects.
    if (keys & MK_LBUTTON)
        SendMessageW(m_hwnd, WM_NCLBUTTONDOWN, HTCAPTION, static_cast<LPARAM>(GetMessagePos()));
    return true;
}

HBRUSH GlanceWindow::OnCtlColorDlg(HDC, HWND)
{
    // No grey flash between a resize and the next frame.
    return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
}

void GlanceWindow::ApplyWindowTitle()
{
    // An unset value leaves the border alone; any word but "false" turns it on.
    if (const std::wstring title = m_owner.GetConfig().GetValue(kWindowTitle); !title.empty())
        SetBorder(title != L"false");
}

void GlanceWindow::SetBorder(bool border)
{
    const LONG_PTR style = GetWindowLongPtrW(m_hwnd, GWL_STYLE);
    SetWindowLongPtrW(m_hwnd, GWL_STYLE, border ? style | WS_BORDER : style & ~LONG_PTR{WS_BORDER});
    // A changed frame style takes effect only with SWP_FRAMECHANGED. The zeros are ignored because
    // of the no-move and no-size flags.
    SetWindowPos(m_hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

} // namespace ovra
