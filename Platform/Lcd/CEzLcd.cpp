/*
 * Holds pages of controls, draws the visible ones of a page onto one surface and shows the frame
 * on the display.
 */
#include "Lcd/CEzLcd.h"

namespace ovra {

CEzLcd::CEzLcd(LcdDisplay& display, std::wstring appletName, int priority)
    : m_display(display), m_appletName(std::move(appletName)), m_priority(priority)
{}

LcdButtons CEzLcd::TakePresses()
{
    const LcdButtons before = std::exchange(m_held, m_display.ReadButtons());
    // Held 0001 before and 0011 now gives 0010: a button kept down counts once.
    return m_held & ~before;
}

void CEzLcd::ShowPage(std::size_t page)
{
    m_surface.Clear();
    for (const auto& control : m_pages[page])
    {
        if (!control->IsVisible())
            continue;
        m_surface.Confine(control->GetArea());
        control->Draw(m_surface);
    }
    m_display.Show(m_surface.TakeFrame(), m_priority);
}

} // namespace ovra
