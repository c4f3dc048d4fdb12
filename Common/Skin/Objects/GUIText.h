// A text cut out of its layer: the letters take whatever colour, gradient or texture the layer was painted with. A text
// that is wider than its box can scroll sideways in a seamless loop.
#pragma once

#include "Skin/Objects/GUIObject.h"
#include "Skin/Objects/GUITextStyle.h"
#include "Skin/Raster/DIBSurface.h"

namespace ovra {

class GUIText : public GUIObject
{
public:
    using GUIObject::GUIObject;

    const std::wstring& GetText() const { return m_text; }

    // Shows the text from its start. With `scroll` it may move when it does not fit.
    void SetText(std::wstring_view text, bool scroll = false);

    bool IsScrolling() const { return m_mayScroll && m_textWidth > std::max(GetWidth(), 0); }

    // How long ScrollBackward waits before it moves the text.
    void SetScrollDelay(float seconds) { m_scrollDelay = seconds; }

    void Draw(const DrawTarget& target) override;
    GUIObject* HitTest(int x, int y, bool testAlpha) override;
    bool OnMouseDown(const MouseEvent&) override { return false; }

protected:
    void ParseOptions() override;
    void OnResized() override;
    virtual bool ShouldDraw() const { return true; }

    void SetScrollSpeed(float pixelsPerSecond) { m_scrollSpeed = pixelsPerSecond; }
    void ScrollBy(float pixels);
    void ScrollBackward(float seconds);

private:
    void Measure();
    void Refresh();
    int GetTextLeft() const;
    void Render();

    GUITextStyle m_style;
    UniqueFont m_font;
    bool m_flipped = false;

    std::wstring m_text;
    std::wstring m_displayText; // as the style wants it
    int m_textWidth = 0;
    int m_loopWidth = 0; // the text and the gap before it comes round again

    bool m_mayScroll = false;
    float m_scrollOffset = 0; // pixels, above -m_loopWidth and at most 0
    float m_scrollDelay = 0;
    float m_scrollSpeed = 40;

    DIBSurface m_letters; // white on black
    GUIPicture m_picture; // the layer cut by the letters
    bool m_stale = true;  // m_picture has yet to be rendered
};

} // namespace ovra
