/*
 * Uses the text as a mask: Render draws white letters on black with GDI and turns their brightness
 * into the alpha of a copy of the layer. ParseOptions makes the font that Measure and Render
 * select. SetText, OnResized and ScrollBy only mark the picture as stale, and the next Draw that
 * gets past its checks renders it.
 */
#include "Skin/Objects/GUIText.h"

#include "Skin/Document/LayerName.h"

#include <cmath>

namespace ovra {
namespace {

constexpr std::wstring_view kScrollGap = L"     ";

} // namespace

void GUIText::ParseOptions()
{
    m_style = GUITextStyle::ParseOptions(GetName());
    m_font = m_style.CreateFont();
    m_flipped = HasKeyword(GetName(), L"flipy");
    GUIObject::ParseOptions();
}

void GUIText::OnResized()
{
    m_picture = GetLayerPicture().Tiled(GetWidth(), GetHeight());
    // Create keeps a surface that already exists, whatever its size, so the old one has to go
    // first.
    m_letters.Destroy();
    // Without a surface for the letters the picture is emptied too, which makes Draw return before
    // Render needs either.
    if (!m_picture.IsEmpty() && !m_letters.Create(GetWidth(), GetHeight()))
        m_picture = {};
    Measure();
    Refresh();
}

void GUIText::SetText(std::wstring_view text, bool scroll)
{
    m_text = text;
    m_displayText = m_style.Decorate(text);
    m_mayScroll = scroll;
    m_scrollOffset = 0;
    Measure();
    Refresh();
}

void GUIText::Measure()
{
    m_textWidth = m_loopWidth = 0;
    if (!m_letters.IsCreated())
        return;

    const ScopedSelect font{m_letters.GetDC(), m_font.get()};
    m_textWidth = MeasureText(m_letters.GetDC(), m_displayText);
    m_loopWidth = m_textWidth + MeasureText(m_letters.GetDC(), kScrollGap);
}

void GUIText::Refresh()
{
    // Set even while hidden, so that a text changed meanwhile is rendered when it is next drawn.
    m_stale = true;
    if (IsVisible())
        Invalidate();
}

void GUIText::ScrollBy(float pixels)
{
    // A scrolling text is wider than 0, so the loop that fmod divides by is not 0.
    if (!IsVisible() || !IsScrolling())
        return;

    const int before = GetTextLeft();
    const auto loop = static_cast<float>(m_loopWidth);
    // With a loop of 135, moving by -10 from -130 gives fmod(-140, 135) = -5. Moving by 10 from -5
    // gives 5, which the next step brings back to -130.
    m_scrollOffset = std::fmod(m_scrollOffset + pixels, loop);
    if (m_scrollOffset > 0)
        m_scrollOffset -= loop;
    // A step of less than a pixel adds to the offset but costs no rendering until the rounded
    // position changes.
    if (GetTextLeft() != before)
        Refresh();
}

void GUIText::ScrollBackward(float seconds)
{
    if (m_scrollDelay > 0)
        m_scrollDelay -= seconds;
    else
        ScrollBy(-seconds * m_scrollSpeed);
}

int GUIText::GetTextLeft() const
{
    // A text too wide for its box ignores the alignment and starts at the scroll offset, which
    // SetText sets to 0.
    if (m_textWidth > GetWidth())
        return static_cast<int>(std::lround(m_scrollOffset));

    switch (m_style.alignment)
    {
    case GUITextStyle::Alignment::Centre:
        return GetWidth() / 2 - m_textWidth / 2;
    case GUITextStyle::Alignment::Right:
        return GetWidth() - m_textWidth;
    default:
        return 0;
    }
}

void GUIText::Draw(const DrawTarget& target)
{
    if (m_picture.IsEmpty() || target.area.Intersect(GetRect()).IsEmpty() || !ShouldDraw())
        return;

    if (std::exchange(m_stale, false))
        Render();
    DrawPicture(m_picture, target);
}

void GUIText::Render()
{
    const HDC dc = m_letters.GetDC();
    const ScopedSelect font{dc, m_font.get()};
    const auto drawAt = [&](int left) {
        RECT box{left, 0, GetWidth(), GetHeight()};
        if (left < GetWidth())
            DrawTextW(dc, m_displayText.c_str(), static_cast<int>(m_displayText.size()), &box, DT_NOPREFIX);
    };
    PatBlt(dc, 0, 0, GetWidth(), GetHeight(), BLACKNESS);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    drawAt(GetTextLeft());

    // Drawn apart, since kerning across the gap would make the loop jump by a pixel.
    if (IsScrolling())
        drawAt(GetTextLeft() + m_loopWidth);
    // GDI may hold drawing calls back in a batch, and the loop below reads the pixels directly.
    GdiFlush();

    const GUIPicture& layer = GetLayerPicture();
    Pixel* pixel = m_picture.pixels.data();
    for (int y = 0; y < m_picture.height; ++y)
    {
        const Pixel* coverage = &m_letters.GetPixels()[(m_flipped ? m_picture.height - 1 - y : y) * m_picture.width];
        for (int x = 0; x < m_picture.width; ++x, ++pixel)
        {
            // The alpha is taken from the layer, not from the picture, or each rendering would
            // fade the text further. The colours stay as OnResized laid them. An alpha of 255
            // under a coverage of 128 gives 127.
            const unsigned covered = RedOf(coverage[x]);
            *pixel = WithAlpha(*pixel, covered == 0 ? 0 : AlphaOf(layer.At(x, y)) * covered >> 8);
        }
    }
}

// Letters are too thin to aim at: the whole box counts.
GUIObject* GUIText::HitTest(int x, int y, bool)
{
    return GUIObject::HitTest(x, y, false);
}

} // namespace ovra
