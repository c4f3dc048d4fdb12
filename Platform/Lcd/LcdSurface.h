// Where a page is drawn, white on black, before it becomes a frame. Each control draws in its own coordinates and
// cannot leave its area.
#pragma once

#include "Base/Handles.h"
#include "Lcd/LcdDisplay.h"

#include <cstdint>

namespace ovra {

struct LcdArea
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class LcdSurface
{
public:
    LcdSurface();

    void Clear();
    void Confine(const LcdArea& area);
    LcdFrame TakeFrame() const;

    void DrawLine(POINT from, POINT to);
    void Fill(const LcdArea& area);
    void DrawImage(HICON icon, int size);
    void Write(std::wstring_view text, HFONT font, int x);
    int MeasureWidth(std::wstring_view text, HFONT font) const;

private:
    std::uint32_t* m_pixels = nullptr; // the bitmap's
    UniqueBitmap m_bitmap;
    UniqueDC m_dc; // goes first, and lets go of the bitmap
};

} // namespace ovra
