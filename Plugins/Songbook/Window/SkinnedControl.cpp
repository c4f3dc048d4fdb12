#include "Songbook/Window/SkinnedControl.h"

#include "Skin/Objects/GUITextStyle.h"

namespace ovra {
namespace {

// The pixel as it would look over black.
COLORREF ColourOf(Pixel pixel, unsigned opacity)
{
    const unsigned alpha = opacity * AlphaOf(pixel) >> 8;
    return RGB(RedOf(pixel) * alpha >> 8, GreenOf(pixel) * alpha >> 8, BlueOf(pixel) * alpha >> 8);
}

} // namespace

SkinnedControl::SkinnedControl(std::span<const int> defaultColours) : m_defaultColours(defaultColours)
{
    TakeColours();
}

void SkinnedControl::Subclass(HWND control)
{
    m_hwnd = control;
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_ownProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlProc)));
}

LRESULT CALLBACK SkinnedControl::ControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<SkinnedControl*>(GetWindowLongPtrW(control, GWLP_USERDATA));
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT SkinnedControl::PassOn(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return CallWindowProcW(m_ownProc, m_hwnd, message, wParam, lParam);
}

void SkinnedControl::ShowIn(GUICanvas* canvas)
{
    m_canvas = canvas;
    TakeColours();
    ShowWindow(m_hwnd, canvas ? SW_SHOWNA : SW_HIDE);
    if (!canvas)
        return;

    UniqueFont font = GUITextStyle::ParseOptions(canvas->GetName()).CreateFont();
    SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    m_font = std::move(font);
    canvas->AttachWindow(m_hwnd);
}

void SkinnedControl::FollowCanvas()
{
    if (!m_canvas)
        return;
    const GUIRect& rect = m_canvas->GetRect();
    SetWindowPos(m_hwnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    RepaintCanvas();
}

HBRUSH SkinnedControl::OnCtlColor(HDC dc) const
{
    SetBkColor(dc, GetColour(0));
    SetTextColor(dc, GetColour(1));
    return m_background.get();
}

void SkinnedControl::RepaintCanvas() const
{
    if (m_canvas)
        m_canvas->Invalidate();
}

// A skin's author paints the colours into the first pixels of the canvas's layer.
void SkinnedControl::TakeColours()
{
    const int count = static_cast<int>(m_defaultColours.size());
    const bool painted = m_canvas && m_canvas->GetLayerPicture().width >= count;
    const auto opacity =
        painted ? static_cast<unsigned>(static_cast<float>(m_canvas->GetLayerOpacity()) * m_canvas->GetOpacity()) : 0;

    m_colours.clear();
    for (int i = 0; i < count; ++i)
    {
        m_colours.push_back(painted ? ColourOf(m_canvas->GetLayerPicture().At(i, 0), opacity)
                                    : GetSysColor(m_defaultColours[i]));
    }
    m_background.reset(CreateSolidBrush(GetColour(0)));
}

} // namespace ovra
