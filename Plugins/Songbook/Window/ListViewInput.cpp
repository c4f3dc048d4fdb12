// What the keyboard and the mouse do to ListView.
#include "Songbook/Window/ListView.h"

#include "Framework/Windows/Controls.h"
#include "Framework/Windows/Geometry.h"

#include <windowsx.h>

#include <algorithm>

namespace ovra {
namespace {

constexpr DWORD kTypeAheadPauseMs = 500;
constexpr UINT_PTR kDragScrollTimer = 100; // clear of the list box's own timers
constexpr UINT kDragScrollIntervalMs = 100;
constexpr UINT kSystemTimer = 0x0118; // drives the list box's scrolling while rows are being selected

bool MaySelect(UINT message, WPARAM wParam)
{
    constexpr UINT kMessages[] = {WM_KEYDOWN,   WM_LBUTTONDOWN, WM_LBUTTONUP,      WM_LBUTTONDBLCLK, WM_TIMER,
                                  kSystemTimer, LB_SETSEL,      LB_SELITEMRANGEEX, LB_SETCARETINDEX};
    return std::ranges::count(kMessages, message) > 0 || (message == WM_MOUSEMOVE && (wParam & MK_LBUTTON));
}

} // namespace

LRESULT ListView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (HandleInput(message, wParam, lParam))
        return 0;

    const LRESULT result = PassOn(message, wParam, lParam);
    const bool maySelect = MaySelect(message, wParam);
    if (maySelect)
        NoteSelection();
    if (message == WM_SIZE)
        SetTopRow(GetTopRow()); // a taller list is filled from above
    else if (maySelect || message == WM_VSCROLL || message == LB_SETTOPINDEX || message == WM_PAINT)
        NoteScrollPosition();
    return result;
}

// True when the list box itself is not to see the message.
bool ListView::HandleInput(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message)
    {
    case WM_KEYDOWN:
        if (wParam == VK_DELETE)
            m_session.Remove(Entries{m_selection});
        return false;
    case WM_CHAR:
        TypeAhead(static_cast<wchar_t>(wParam));
        return true;
    case WM_MOUSEWHEEL:
        TurnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return true;
    case WM_LBUTTONDOWN:
        return wParam == MK_LBUTTON && OnLButtonDown(point);
    case WM_MOUSEMOVE:
        if (m_drag)
            ContinueDrag(point);
        return m_drag.has_value();
    case WM_LBUTTONUP:
        if (m_drag)
            EndDrag(point);
        return false;
    case WM_CAPTURECHANGED:
        KillTimer(m_hwnd, kDragScrollTimer);
        m_drag.reset();
        return false;
    case WM_TIMER:
        if (wParam != kDragScrollTimer || !m_drag)
            return false;
        SetTopRow(GetTopRow() + m_drag->scrolling);
        DragTo(m_drag->scrolling < 0 ? GetTopRow() : GetTopRow() + VisibleRows() - 1);
        return true;
    default:
        return false;
    }
}

void ListView::TypeAhead(wchar_t character)
{
    if (character < L' ')
        return;
    const auto now = static_cast<DWORD>(GetMessageTime());
    if (now - std::exchange(m_typeAheadTime, now) > kTypeAheadPauseMs)
        m_typeAhead.clear();
    m_typeAhead += character;
    if (const int row = m_list.FindRowByPrefix(m_typeAhead, Ask(LB_GETCARETINDEX)); row != kNowhere)
        SelectOnly(row);
}

// The fraction is kept, so that a wheel with fine steps scrolls too.
void ListView::TurnWheel(int delta)
{
    if (m_wheelRemainder * static_cast<float>(delta) < 0)
        m_wheelRemainder = 0;
    m_wheelRemainder += GetWheelLines(static_cast<float>(delta), static_cast<float>(VisibleRows()));
    const int rows = static_cast<int>(m_wheelRemainder);
    m_wheelRemainder -= static_cast<float>(rows);
    SetTopRow(GetTopRow() - rows);
}

// A press on a selected row leaves the selection whole, so that all of it can be dragged.
bool ListView::OnLButtonDown(POINT point)
{
    const int row = RowAt(point);
    if (row != kNowhere && Ask(LB_GETSEL, row) == 0)
        return false;

    SetFocus(m_hwnd);
    if (row == kNowhere)
    {
        SelectOnly(kNowhere);
        return true;
    }
    SetCapture(m_hwnd);
    m_drag = Drag{.anchor = row};
    return true;
}

void ListView::ContinueDrag(POINT point)
{
    SetDragScrolling(point.y < 0 ? -1 : point.y >= ClientRectOf(m_hwnd).bottom ? 1 : 0);
    if (const int row = RowAt(point); row != kNowhere)
        DragTo(row);
}

void ListView::DragTo(int row)
{
    if (row == m_drag->anchor)
        return;
    m_drag->moved = true;
    m_drag->anchor += m_session.MoveRows(Entries{m_selection}, row - m_drag->anchor);
}

void ListView::SetDragScrolling(int direction)
{
    if (std::exchange(m_drag->scrolling, direction) == direction)
        return;
    m_drag->moved = true;
    if (direction == 0)
        KillTimer(m_hwnd, kDragScrollTimer);
    else
        SetTimer(m_hwnd, kDragScrollTimer, kDragScrollIntervalMs, nullptr);
}

// Without a move it was a click after all.
void ListView::EndDrag(POINT point)
{
    if (!m_drag->moved && RowAt(point) == m_drag->anchor)
        SelectOnly(m_drag->anchor);
    ReleaseCapture();
}

} // namespace ovra
