/*
 * Draws the resize outline by inverting the screen through a chequered brush, so that drawing the
 * same shape twice restores what was there. Both frames become regions, and only the pixels that
 * belong to just one of them are painted.
 */
#include "Skin/DragRect.h"

namespace ovra {
namespace {

constexpr int kThickness = 3;

UniqueRegion MakeFrame(const RECT& rect)
{
    // Shrinking a rectangle 4 wide gives a left edge of 3 and a right edge of 1. IntersectRect
    // makes that an empty hole, so a thin frame is solid.
    RECT inner = rect;
    InflateRect(&inner, -kThickness, -kThickness);
    IntersectRect(&inner, &inner, &rect);

    UniqueRegion frame{CreateRectRgnIndirect(&rect)};
    const UniqueRegion hole{CreateRectRgnIndirect(&inner)};
    CombineRgn(frame.get(), frame.get(), hole.get(), RGN_XOR);
    return frame;
}

} // namespace

UniqueBrush MakeChequeredBrush()
{
    static constexpr WORD kRows[] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    const UniqueBitmap pattern{CreateBitmap(8, 8, 1, 1, kRows)};
    return UniqueBrush{CreatePatternBrush(pattern.get())};
}

void DrawDragRect(HDC dc, const RECT& rect, const RECT& previous)
{
    // What the two frames share stays as it is, so the outline does not flicker.
    const UniqueRegion change = MakeFrame(rect);
    CombineRgn(change.get(), change.get(), MakeFrame(previous).get(), RGN_XOR);

    const UniqueBrush brush = MakeChequeredBrush();
    const ScopedSelect selected{dc, brush.get()};
    SelectClipRgn(dc, change.get());
    RECT box{};
    GetClipBox(dc, &box);
    PatBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
    SelectClipRgn(dc, nullptr);
}

} // namespace ovra
