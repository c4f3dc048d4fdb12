#include "Prism/Framework/WindowSnapper.h"

#include "Framework/Windows/Geometry.h"

#include <cstdlib>

namespace ovra::v4 {
namespace {

constexpr int kSnapDistance = 10;

// The far edge wins when both are within reach.
int ShiftFor(int nearEdge, int farEdge, int farLimit)
{
    if (std::abs(farLimit - farEdge) <= kSnapDistance)
        return farLimit - farEdge;
    return std::abs(nearEdge) <= kSnapDistance ? -nearEdge : 0;
}

} // namespace

void WindowSnapper::BeginMove(HWND window)
{
    m_grab = CursorPosition();
    m_grab.x -= WindowRectOf(window).left;
    m_grab.y -= WindowRectOf(window).top;
}

void WindowSnapper::Moving(RECT& proposed, const RECT& frame) const
{
    const POINT cursor = CursorPosition();
    OffsetRect(&proposed, cursor.x - m_grab.x - proposed.left, cursor.y - m_grab.y - proposed.top);

    RECT visible = proposed;
    if (WidthOf(frame) != 0 || HeightOf(frame) != 0)
    {
        visible = frame;
        OffsetRect(&visible, proposed.left, proposed.top);
    }
    const RECT area = PrimaryWorkArea();
    OffsetRect(&proposed, ShiftFor(visible.left, visible.right, area.right),
               ShiftFor(visible.top, visible.bottom, area.bottom));
}

} // namespace ovra::v4
