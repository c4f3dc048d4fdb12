#include "Skin/Raster/DirtyRects.h"

#include <tuple>
#include <utility>

namespace ovra {
namespace {

// When all of `inner` that lies outside `outer` sticks out to one side, cuts it down to that part.
bool TrimSideways(GUIRect& inner, const GUIRect& outer)
{
    if (inner.top < outer.top || inner.bottom > outer.bottom)
        return false;
    if (inner.left >= outer.left)
        inner.left = outer.right;
    else if (inner.right <= outer.right)
        inner.right = outer.left;
    else
        return false;
    return true;
}

// Restates two overlapping rectangles as one band across the rows they share, and what lies above and below it.
void SplitIntoBands(const GUIRect& a, const GUIRect& b, std::vector<GUIRect>& bands)
{
    const GUIRect shared = a.Intersect(b);
    bands.push_back({std::min(a.left, b.left), shared.top, std::max(a.right, b.right), shared.bottom});
    for (const GUIRect& rect : {a, b})
    {
        if (rect.top < shared.top)
            bands.push_back({rect.left, rect.top, rect.right, shared.top});
        if (rect.bottom > shared.bottom)
            bands.push_back({rect.left, shared.bottom, rect.right, rect.bottom});
    }
}

// The edges along which rectangles are joined (start, end) and the two that they must have in common.
struct Axis
{
    int GUIRect::*start;
    int GUIRect::*end;
    int GUIRect::*nearSide;
    int GUIRect::*farSide;
};

constexpr Axis kDownwards{&GUIRect::top, &GUIRect::bottom, &GUIRect::left, &GUIRect::right};
constexpr Axis kSideways{&GUIRect::left, &GUIRect::right, &GUIRect::top, &GUIRect::bottom};

void JoinNeighbours(std::vector<GUIRect>& rects, const Axis& axis)
{
    // In this order, rectangles that can be joined follow each other.
    std::ranges::sort(rects, {}, [&](const GUIRect& rect) {
        return std::tuple(rect.*axis.nearSide, rect.*axis.farSide, rect.*axis.start);
    });

    std::size_t kept = 0;
    for (const GUIRect& next : rects)
    {
        GUIRect* last = kept > 0 ? &rects[kept - 1] : nullptr;
        if (last && last->*axis.nearSide == next.*axis.nearSide && last->*axis.farSide == next.*axis.farSide &&
            last->*axis.end == next.*axis.start)
            last->*axis.end = next.*axis.end;
        else
            rects[kept++] = next;
    }
    rects.resize(kept);
}

} // namespace

void DirtyRects::SetCanvasSize(int width, int height)
{
    m_canvas = {0, 0, width, height};
    for (const GUIRect& rect : std::exchange(m_pending, {}))
        Add(rect);
}

void DirtyRects::Add(const GUIRect& rect)
{
    const GUIRect visible = rect.Intersect(m_canvas);
    if (visible.IsEmpty())
        return;

    // Every split takes an overlap out of the total area, so this ends.
    std::vector<GUIRect> leftovers;
    Insert(visible, leftovers);
    while (!leftovers.empty())
    {
        const GUIRect next = leftovers.back();
        leftovers.pop_back();
        Insert(next, leftovers);
    }
}

// Finds `rect` a place among the others, or breaks it and the one in its way into `leftovers`.
void DirtyRects::Insert(GUIRect rect, std::vector<GUIRect>& leftovers)
{
    for (auto other = m_pending.begin(); other != m_pending.end();)
    {
        if (other->Contains(rect))
            return;

        if (rect.Contains(*other))
        {
            other = m_pending.erase(other);
        }
        else if (other->Intersect(rect).IsEmpty() || TrimSideways(rect, *other) || TrimSideways(*other, rect))
        {
            ++other;
        }
        else
        {
            SplitIntoBands(*other, rect, leftovers);
            m_pending.erase(other);
            return;
        }
    }
    m_pending.push_back(rect);
}

std::vector<GUIRect> DirtyRects::Take()
{
    std::vector<GUIRect> rects = std::exchange(m_pending, {});
    for (std::size_t before = 0; before != rects.size();)
    {
        before = rects.size();
        JoinNeighbours(rects, kDownwards);
        JoinNeighbours(rects, kSideways);
    }
    return rects;
}

} // namespace ovra
