/*
 * Draws texts, icons and progress bars in coordinates relative to their own area. Scrolling
 * advances with each Draw rather than with time, so its speed follows the frame rate.
 */
#include "Lcd/LcdControls.h"

#include <algorithm>

namespace ovra {
namespace {

constexpr int kFramesBeforeScrolling = 25; // then a pixel a frame
constexpr int kScrollGap = 30;
constexpr int kCursorWidth = 3;

UniqueFont CreateLcdFont(LcdText::Size size)
{
    const int weight = size == LcdText::Size::Big ? FW_BOLD : FW_NORMAL;
    return UniqueFont{CreateFontW(static_cast<int>(size), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH,
                                  L"Tahoma")};
}

} // namespace

LcdText::LcdText(POINT origin, int width, const Style& style)
    : CLCDBase({origin.x, origin.y, width, static_cast<int>(style.size)}), m_style(style),
      m_font(CreateLcdFont(style.size))
{}

void LcdText::SetText(std::wstring_view text)
{
    // Setting the same text again must not rewind m_frames, or a text refreshed for each frame
    // would never scroll.
    if (text == m_text)
        return;
    m_text = text;
    m_frames = 0;
}

void LcdText::Draw(LcdSurface& surface)
{
    const int width = surface.MeasureWidth(m_text, m_font.get());
    const int spare = GetArea().width - width;
    if (spare >= 0 || !m_style.scrolls)
    {
        // A 100 pixel text in 160 leaves 60 spare, and is centred at 30. Too wide, spare is
        // negative and right alignment cuts the start.
        const int x = m_style.align == Align::Left ? 0 : m_style.align == Align::Centre ? spare / 2 : spare;
        return surface.Write(m_text, m_font.get(), x);
    }

    // A second copy follows the first, and rests where that began.
    const int lap = width + kScrollGap;
    const int offset = std::max(m_frames - kFramesBeforeScrolling, 0);
    surface.Write(m_text, m_font.get(), -offset);
    surface.Write(m_text, m_font.get(), lap - offset);
    // A 200 pixel text has a lap of 230 and a cycle of 255 frames. The last offset is 229; the
    // next frame, at 0, puts the first copy just where the second would have come.
    m_frames = (m_frames + 1) % (kFramesBeforeScrolling + lap);
}

LcdIcon::LcdIcon(POINT origin, HINSTANCE module, int resourceId)
    : CLCDBase({origin.x, origin.y, kSize, kSize}),
      m_icon(static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(resourceId), IMAGE_ICON, kSize, kSize, 0)))
{}

void LcdProgressBar::SetPosition(float percent)
{
    m_percent = std::clamp(percent, 0.0f, 100.0f);
}

void LcdProgressBar::Draw(LcdSurface& surface)
{
    const LcdArea& area = GetArea();
    const int middle = area.height / 2;
    // The cursor's own width is left out, so at 100 percent it still fits: a width of 103 gives
    // 100, and it fills 100 to 102.
    const auto cursor = static_cast<int>(static_cast<float>(area.width - kCursorWidth) * m_percent / 100);
    for (int x = 0; x < area.width; x += 2)
        surface.Fill({x, middle, 1, 1});
    surface.Fill({0, middle - 1, cursor, 3});
    surface.Fill({cursor, 0, kCursorWidth, area.height});
}

} // namespace ovra
