/*
 * Snaps a dragged window in three steps that share the snapper's members. BeginMove notes where
 * the cursor holds the frame, collects the rectangles to snap to and sets docked windows apart.
 * OnMoving then derives the position from the cursor at each step, shifts it by the offset found
 * against those rectangles and carries the docked windows along. EndMove empties the lists, so no
 * handle or rectangle is kept after the drag.
 */
#include "Framework/Windows/WindowSnapper.h"

#include "Framework/Messages/CoreMessages.h"
#include "Framework/Windows/Geometry.h"
#include "Framework/Windows/OvraWindow.h"

#include <cstdlib>

namespace ovra {
namespace {

struct Edges
{
    LONG low;
    LONG high;
};

// Ranges that only meet count as well: 0 to 100 faces 100 to 200.
bool Face(Edges a, Edges b)
{
    return a.low <= b.high && b.low <= a.high;
}

// A gap is the distance the moving window has to travel. With a target from 0 to 100 and a window
// from 95 to 195, the gaps are 5, -95, -195 and -95, so the offset becomes 5 and the window starts
// at 100. With no edge in reach, the offset keeps what an earlier target gave it.
bool SnapAxis(LONG& offset, Edges target, Edges moving, int distance)
{
    bool snapped = false;
    for (const LONG gap :
         {target.high - moving.low, target.low - moving.low, target.low - moving.high, target.high - moving.high})
    {
        if (std::abs(gap) <= distance)
        {
            offset = gap;
            snapped = true;
        }
    }
    return snapped;
}

// Rectangles that share just an edge have an empty intersection and pass; overlapping ones do not.
// A gap of up to kSnapDistance still counts as touching.
bool Touches(const RECT& other, const RECT& own)
{
    RECT overlap;
    POINT offset{};
    return !IntersectRect(&overlap, &other, &own) && ComputeSnapOffset(offset, other, own);
}

BOOL CALLBACK CollectWorkArea(HMONITOR monitor, HDC, RECT*, LPARAM areas)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info))
        return FALSE;
    reinterpret_cast<std::vector<RECT>*>(areas)->push_back(info.rcWork);
    return TRUE;
}

std::vector<RECT> WorkAreas()
{
    if (GetSystemMetrics(SM_CMONITORS) < 1)
        return {PrimaryWorkArea()};
    std::vector<RECT> areas;
    EnumDisplayMonitors(nullptr, nullptr, CollectWorkArea, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

std::vector<const OvraWindow*> VisibleTopLevelWindows(const HostClient& host)
{
    namespace Get = msg::GetModelessWindow;
    std::vector<const OvraWindow*> windows;
    const int count = host.Ask(msg::kGetModelessWindowCount);
    for (int index = 0; index < count; ++index)
    {
        // Null beforehand, so an index for which no window is given is skipped.
        OvraWindow* window = nullptr;
        host.Send(Get::kAction, Get::kIndex(index), Get::kWindow(window));
        if (window && window->IsVisible() && !(GetWindowLongPtrW(window->GetHwnd(), GWL_STYLE) & WS_CHILD))
            windows.push_back(window);
    }
    return windows;
}

} // namespace

bool ComputeSnapOffset(POINT& offset, const RECT& target, const RECT& moving, int distance)
{
    const Edges targetX{target.left, target.right}, targetY{target.top, target.bottom};
    const Edges movingX{moving.left, moving.right}, movingY{moving.top, moving.bottom};
    // The axes are settled separately, so a window can snap into a corner, even with each offset
    // coming from a different target.
    const bool horizontally = Face(targetY, movingY) && SnapAxis(offset.x, targetX, movingX, distance);
    const bool vertically = Face(targetX, movingX) && SnapAxis(offset.y, targetY, movingY, distance);
    return horizontally || vertically;
}

void WindowSnapper::BeginMove(const OvraWindow& self, const HostClient& host)
{
    const POINT cursor = CursorPosition();
    const RECT frame = WindowRectOf(self.GetHwnd());
    m_grab = {cursor.x - frame.left, cursor.y - frame.top};
    m_targets = WorkAreas();
    m_docked.clear();
    for (const OvraWindow* other : VisibleTopLevelWindows(host))
    {
        if (other == &self)
            continue;
        const RECT place = WindowRectOf(other->GetHwnd());
        // A docked window moves along, so its rectangle from the start of the drag would be out of
        // date as a target.
        if (m_docking && Touches(other->GetSnapRect(), self.GetSnapRect()))
            m_docked.push_back({other->GetHwnd(), {place.left - frame.left, place.top - frame.top}});
        else
            m_targets.push_back(other->GetSnapRect());
    }
    m_moving = true;
}

bool WindowSnapper::OnMoving(const OvraWindow& self, RECT& proposed) const
{
    if (!m_moving)
        return false;

    // Start from the cursor each time, or a window that has snapped could never be pulled away slowly.
    const POINT cursor = CursorPosition();
    // If the cursor took hold 20 pixels from the left edge and is now at 600, the left edge goes
    // to 580, whatever the system proposed.
    OffsetRect(&proposed, cursor.x - m_grab.x - proposed.left, cursor.y - m_grab.y - proposed.top);

    const RECT moving = self.GetSnapRectAt(proposed);
    POINT offset{};
    for (const RECT& target : m_targets)
        ComputeSnapOffset(offset, target, moving);
    OffsetRect(&proposed, offset.x, offset.y);

    // Where the system drags only an outline, as over a remote desktop, the window itself stays put until the end.
    for (const DockedWindow& docked : m_docked)
        MoveWindowTo(docked.window, proposed.left + docked.offset.x, proposed.top + docked.offset.y);
    return true;
}

void WindowSnapper::EndMove()
{
    m_targets.clear();
    m_docked.clear();
    m_moving = false;
}

} // namespace ovra
