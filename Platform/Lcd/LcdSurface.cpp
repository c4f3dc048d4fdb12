/*
 * Draws with GDI into a 32-bit bitmap the size of the display, then reduces it to one bit a pixel.
 * Confine moves the origin and the clipping to a control's area, so the drawing methods work in
 * that control's coordinates; TakeFrame reads the whole bitmap, whatever the area.
 */
#include "Lcd/LcdSurface.h"

namespace ovra {

LcdSurface::LcdSurface() : m_dc(CreateCompatibleDC(nullptr))
{
    // The negative height puts the top row first, which is the order of LcdFrame.
    const BITMAPINFO format{{.biSize = sizeof(BITMAPINFOHEADER),
                             .biWidth = kLcdWidth,
                             .biHeight = -kLcdHeight,
                             .biPlanes = 1,
                             .biBitCount = 32}};
    m_bitmap.reset(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pixels), nullptr, 0));
    SelectObject(m_dc.get(), m_bitmap.get());
    SelectObject(m_dc.get(), GetStockObject(WHITE_PEN));
    SetTextColor(m_dc.get(), RGB(255, 255, 255));
    SetBkMode(m_dc.get(), TRANSPARENT);
}

void LcdSurface::Clear()
{
    // The last control's clipping would otherwise keep PatBlt from the rest of the bitmap.
    Confine({0, 0, kLcdWidth, kLcdHeight});
    PatBlt(m_dc.get(), 0, 0, kLcdWidth, kLcdHeight, BLACKNESS);
}

void LcdSurface::Confine(const LcdArea& area)
{
    SetViewportOrgEx(m_dc.get(), area.x, area.y, nullptr);
    // Intersecting can only shrink the clipping, so the former area's is dropped first.
    SelectClipRgn(m_dc.get(), nullptr);
    IntersectClipRect(m_dc.get(), 0, 0, area.width, area.height);
}

LcdFrame LcdSurface::TakeFrame() const
{
    // The top bit of green: 128 or more is lit, 127 is dark.
    constexpr std::uint32_t kHalfGreen = 0x8000;
    // GDI may batch its drawing, so it is flushed before the pixels are read directly.
    GdiFlush();
    LcdFrame frame;
    for (std::size_t pixel = 0; m_pixels && pixel < frame.size(); ++pixel)
        frame[pixel] = (m_pixels[pixel] & kHalfGreen) != 0;
    return frame;
}

void LcdSurface::DrawLine(POINT from, POINT to)
{
    MoveToEx(m_dc.get(), from.x, from.y, nullptr);
    LineTo(m_dc.get(), to.x, to.y);
}

void LcdSurface::Fill(const LcdArea& area)
{
    PatBlt(m_dc.get(), area.x, area.y, area.width, area.height, WHITENESS);
}

void LcdSurface::DrawImage(HICON icon, int size)
{
    DrawIconEx(m_dc.get(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
}

void LcdSurface::Write(std::wstring_view text, HFONT font, int x)
{
    const ScopedSelect selected{m_dc.get(), font};
    TextOutW(m_dc.get(), x, 0, text.data(), static_cast<int>(text.size()));
}

int LcdSurface::MeasureWidth(std::wstring_view text, HFONT font) const
{
    const ScopedSelect selected{m_dc.get(), font};
    SIZE extent{};
    GetTextExtentPoint32W(m_dc.get(), text.data(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

} // namespace ovra
