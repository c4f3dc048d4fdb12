#include "Framework/Windows/AnchorLayout.h"

#include "Framework/Windows/Geometry.h"

namespace ovra {
namespace {

struct Span
{
    int start;
    int length;
};

Span Follow(Span span, Anchor anchor, int oldExtent, int newExtent)
{
    switch (anchor)
    {
    case Anchor::Stretch:
        return {span.start, span.length + newExtent - oldExtent};
    case Anchor::Move:
        return {span.start + newExtent - oldExtent, span.length};
    case Anchor::Proportional:
        return {oldExtent > 0 ? span.start * newExtent / oldExtent : span.start, span.length};
    case Anchor::Stay:
        break;
    }
    return span;
}

} // namespace

void AnchorLayout::Add(HWND window, int controlId, Anchor horizontal, Anchor vertical)
{
    const RECT place = ScreenToClientRect(window, WindowRectOf(GetDlgItem(window, controlId)));
    m_anchors.push_back({controlId, horizontal, vertical, place, WindowRectOf(window)});
}

void AnchorLayout::Apply(HWND window) const
{
    if (m_anchors.empty() || IsIconic(window))
        return;

    const RECT frame = WindowRectOf(window);
    HDWP batch = BeginDeferWindowPos(static_cast<int>(m_anchors.size()));
    for (const AnchoredControl& anchored : m_anchors)
    {
        const RECT& place = anchored.place;
        const Span x =
            Follow({place.left, WidthOf(place)}, anchored.horizontal, WidthOf(anchored.frame), WidthOf(frame));
        const Span y =
            Follow({place.top, HeightOf(place)}, anchored.vertical, HeightOf(anchored.frame), HeightOf(frame));
        if (const HWND control = GetDlgItem(window, anchored.id); control && batch)
            batch = DeferWindowPos(batch, control, nullptr, x.start, y.start, x.length, y.length,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (batch)
        EndDeferWindowPos(batch);
}

} // namespace ovra
