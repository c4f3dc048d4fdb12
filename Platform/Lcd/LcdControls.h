// What a page is made of: texts, icons and progress bars, and the base for a control of one's own.
#pragma once

#include "Lcd/LcdSurface.h"

#include <string>

namespace ovra {

class CLCDBase
{
public:
    explicit CLCDBase(const LcdArea& area) : m_area(area) {}
    virtual ~CLCDBase() = default;

    // Called once for each frame, with the surface confined to the control's area.
    virtual void Draw(LcdSurface& surface) = 0;

    const LcdArea& GetArea() const { return m_area; }
    bool IsVisible() const { return m_visible; }
    void Show(bool visible) { m_visible = visible; }

private:
    LcdArea m_area;
    bool m_visible = true;
};

class LcdText final : public CLCDBase
{
public:
    // The values are the height of the line.
    enum class Size
    {
        Small = 12,
        Medium = 13,
        Big = 20 // and bold
    };

    enum class Align
    {
        Left,
        Centre,
        Right
    };

    struct Style
    {
        Size size = Size::Small;
        Align align = Align::Left;
        bool scrolls = false; // when it is too wide; otherwise it is cut
    };

    LcdText(POINT origin, int width, const Style& style);

    void SetText(std::wstring_view text);
    void Draw(LcdSurface& surface) override;

private:
    Style m_style;
    UniqueFont m_font;
    std::wstring m_text;
    int m_frames = 0; // since the scrolling was last at the start
};

class LcdIcon final : public CLCDBase
{
public:
    static constexpr int kSize = 16;

    // The resource is drawn in white.
    LcdIcon(POINT origin, HINSTANCE module, int resourceId);

    void Draw(LcdSurface& surface) override { surface.DrawImage(m_icon.get(), kSize); }

private:
    UniqueIcon m_icon;
};

// A dotted track with a cursor, and a solid line behind the cursor.
class LcdProgressBar final : public CLCDBase
{
public:
    using CLCDBase::CLCDBase;

    void SetPosition(float percent);
    void Draw(LcdSurface& surface) override;

private:
    float m_percent = 0;
};

} // namespace ovra
