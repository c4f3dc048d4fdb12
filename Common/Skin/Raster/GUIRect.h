// A rectangle in canvas pixels. It covers the columns left .. right - 1 and the rows top .. bottom - 1.
#pragma once

#include <algorithm>

namespace ovra {

struct GUIRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

    // Every edge counts as inside, the right and bottom ones too.
    constexpr bool Contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }

    constexpr bool Contains(const GUIRect& other) const
    {
        return Contains(other.left, other.top) && Contains(other.right, other.bottom);
    }

    // Empty when the two do not overlap; rectangles that only touch do not.
    constexpr GUIRect Intersect(const GUIRect& other) const
    {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }

    constexpr GUIRect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }

    constexpr bool operator==(const GUIRect&) const = default;
};

} // namespace ovra
