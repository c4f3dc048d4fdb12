#include "SkinVocabulary/BorderResize.h"

#include "Skin/DragRect.h"
#include "SkinVocabulary/ControlId.h"

namespace ovra {
namespace {

constexpr LONG kSnapDistance = 10; // pixels

struct Border
{
    ControlId controlId;
    WPARAM edge;
    LPCWSTR cursor;
};

const Border* FindBorder(const GUIObject& object)
{
    static const Border kBorders[] = {
        {ControlId::BorderTopLeft, WMSZ_TOPLEFT, IDC_SIZENWSE},
        {ControlId::BorderTopRight, WMSZ_TOPRIGHT, IDC_SIZENESW},
        {ControlId::BorderBottomLeft, WMSZ_BOTTOMLEFT, IDC_SIZENESW},
        {ControlId::BorderBottomRight, WMSZ_BOTTOMRIGHT, IDC_SIZENWSE},
        {ControlId::BorderLeft, WMSZ_LEFT, IDC_SIZEWE},
        {ControlId::BorderRight, WMSZ_RIGHT, IDC_SIZEWE},
        {ControlId::BorderTop, WMSZ_TOP, IDC_SIZENS},
        {ControlId::BorderBottom, WMSZ_BOTTOM, IDC_SIZENS},
    };
    const Border* found = std::ranges::find(kBorders, object.GetControlId(), &Border::controlId);
    return found != std::end(kBorders) ? found : nullptr;
}

bool SetResizeCursor(const GUIObject& object)
{
    const Border* border = FindBorder(object);
    if (border)
        SetCursor(LoadCursorW(nullptr, border->cursor));
    return border != nullptr;
}

struct Sides
{
    explicit Sides(WPARAM edge)
        : left(edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT),
          top(edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT),
          right(edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT),
          bottom(edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT)
    {}

    bool left;
    bool top;
    bool right;
    bool bottom;
};

LONG SnapTo(LONG line, LONG position)
{
    return std::abs(position - line) < kSnapDistance ? line : position;
}

} // namespace

void ClampSizingRect(RECT& rect, WPARAM edge, SIZE minimum)
{
    const Sides sides{edge};
    if (sides.left)
        rect.left = std::min(rect.left, rect.right - minimum.cx);
    if (sides.right)
        rect.right = std::max(rect.right, rect.left + minimum.cx);
    if (sides.top)
        rect.top = std::min(rect.top, rect.bottom - minimum.cy);
    if (sides.bottom)
        rect.bottom = std::max(rect.bottom, rect.top + minimum.cy);
}

void BorderResize::Begin(const GUIObject& object)
{
    const HWND window = m_system.GetOwnerWindow();
    const Border* border = FindBorder(object);
    if (!border || !window || IsActive())
        return;

    const GUIRect& bounds = m_system.GetWindowBounds();
    m_edge = border->edge;
    m_start = {bounds.left, bounds.top, bounds.right, bounds.bottom};
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&m_start), 2);
    GetCursorPos(&m_startCursor);
    SetResizeCursor(object);
    LockWindowUpdate(window);
    MoveOutline(m_start);
}

bool BorderResize::Track(const GUIObject& object)
{
    if (IsActive())
    {
        RECT rect = ComputeResizeRect();
        SendMessageW(m_system.GetOwnerWindow(), WM_SIZING, m_edge, reinterpret_cast<LPARAM>(&rect));
        MoveOutline(rect);
    }
    return SetResizeCursor(object);
}

void BorderResize::End()
{
    if (!IsActive())
        return;

    const RECT bounds = ComputeResizeRect();
    Cancel();

    // The window keeps its margins around the bounds, such as the room for a shadow.
    const HWND window = m_system.GetOwnerWindow();
    RECT rect{};
    GetWindowRect(window, &rect);
    rect = {rect.left + bounds.left - m_start.left, rect.top + bounds.top - m_start.top,
            rect.right + bounds.right - m_start.right, rect.bottom + bounds.bottom - m_start.bottom};
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | (IsRectEmpty(&rect) ? SWP_NOSIZE : 0));
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void BorderResize::Cancel()
{
    if (std::exchange(m_edge, kNoEdge) == kNoEdge)
        return;

    MoveOutline({});
    LockWindowUpdate(nullptr);
}

RECT BorderResize::ComputeResizeRect() const
{
    POINT cursor{};
    GetCursorPos(&cursor);
    const LONG dx = cursor.x - m_startCursor.x;
    const LONG dy = cursor.y - m_startCursor.y;
    RECT workArea{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);

    const Sides sides{m_edge};
    RECT rect{sides.left ? SnapTo(0, m_start.left + dx) : m_start.left,
              sides.top ? SnapTo(0, m_start.top + dy) : m_start.top,
              sides.right ? SnapTo(workArea.right, m_start.right + dx) : m_start.right,
              sides.bottom ? SnapTo(workArea.bottom, m_start.bottom + dy) : m_start.bottom};

    // Opaque bounds are smaller than the document they were measured in, and a mere click must not grow them.
    ClampSizingRect(rect, m_edge,
                    {std::min(m_minimumSize.cx, m_start.right - m_start.left),
                     std::min(m_minimumSize.cy, m_start.bottom - m_start.top)});
    return rect;
}

void BorderResize::MoveOutline(const RECT& rect)
{
    DrawDragRect(ScopedWindowDC{}.get(), rect, std::exchange(m_outline, rect));
}

} // namespace ovra
