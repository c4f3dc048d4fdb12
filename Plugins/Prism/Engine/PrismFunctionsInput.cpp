// A skin's mouse handling: capture, hover and dragging the window.
#include "Prism/Engine/PrismFunctions.h"

#include "Framework/Windows/Geometry.h"

namespace ovra::v4 {

// A press on no object or on a moveable one drags the window; any other object captures the mouse.
// The result is false on an empty spot but true on a moveable object, although both begin a drag.
bool PrismFunctions::OnMouseDown(POINT point, UINT keys)
{
    if (m_drag)
        return false;

    const BusyScope busy{*this};
    if (m_context.captured)
        m_context.captured->OnMouseDown(point, keys);

    PrismGUIObject* const hit = HitTest(point);
    if (!hit || hit->HasFlag(OptionFlag::Moveable))
    {
        BeginWindowDrag(point);
        return hit != nullptr;
    }
    // Set before the object's handler runs, so moves and the release go to this object wherever
    // the cursor is by then.
    m_context.captured = hit;
    SetCapture(m_context.window);
    return hit->OnMouseDown(point, keys);
}

bool PrismFunctions::OnMouseUp(POINT point, UINT keys)
{
    const BusyScope busy{*this};
    // The drag is emptied before any message goes out, so a CancelWindowDrag called while they are
    // handled finds nothing and leaves the window where it was dropped.
    if (std::exchange(m_drag, std::nullopt))
    {
        SendMessageA(m_context.window, WM_EXITSIZEMOVE, 0, 0);
        ReleaseCapture();
        return false;
    }

    PrismGUIObject* const target = m_context.captured ? m_context.captured : HitTest(point);
    if (!target)
        return false;
    // Two separate statements, because the object must get its click even when the release has
    // already returned true.
    const bool released = target->OnMouseUp(point, keys);
    const bool clicked = target->OnClick();
    ReleaseCapture();
    m_context.captured = nullptr;
    return released || clicked;
}

void PrismFunctions::OnDoubleClick(POINT point)
{
    const BusyScope busy{*this};
    ReleaseCapture();
    if (PrismGUIObject* hit = HitTest(point))
        hit->OnDoubleClick();
}

void PrismFunctions::OnMouseMove(POINT point, UINT keys)
{
    const BusyScope busy{*this};
    if (m_drag)
        return DragWindow(point);

    // While an object holds the mouse, only that one hears of moves, and the hover states of the
    // others stay as they are.
    const std::vector<PrismGUIObject*> hovered =
        m_context.captured ? std::vector{m_context.captured} : UpdateHover(point);
    for (PrismGUIObject* object : hovered)
        object->OnMouseMove(point, keys);

    // Over its transparent pixels the window gets no mouse messages unless it holds the capture.
    if (hovered.empty() && m_context.windowActive)
    {
        if (IsOnSurface(point))
            SetCapture(m_context.window);
        else
            ReleaseCapture();
    }
}

// Objects that overlap are hovered together.
std::vector<PrismGUIObject*> PrismFunctions::UpdateHover(POINT point)
{
    std::vector<PrismGUIObject*> hovered;
    for (const auto& object : m_objects)
    {
        if (!object->IsInteractive())
            continue;
        if (PrismGUIObject* hit = object->HitTest(point, true))
            hovered.emplace_back(hit)->SetHoverState(true);
        else if (object->GetHoverState())
            object->OnMouseLeave();
    }
    return hovered;
}

// No message says that the cursor has left, or that an object has appeared beneath it.
void PrismFunctions::FollowCursor()
{
    // A preview has no window, and a failed conversion leaves no usable point; in both cases
    // nothing is changed.
    POINT cursor = CursorPosition();
    if (!m_context.window || !ScreenToClient(m_context.window, &cursor))
        return;

    if (!IsOnSurface(cursor))
    {
        for (const auto& object : m_objects)
        {
            if (object->GetHoverState())
                object->OnMouseLeave();
        }
    }
    else if (m_context.animating)
    {
        // Repeats the move at the same spot, since a fade may have brought an object under a
        // cursor that rests. Capture begins with the left button, so a captured object is told
        // that it is still down.
        OnMouseMove(cursor, m_context.captured ? MK_LBUTTON : 0);
    }
}

bool PrismFunctions::IsOnSurface(POINT point) const
{
    return GUIRect{0, 0, GetWidth(), GetHeight()}.Contains(point.x, point.y);
}

// Tests every object, not just the top-most, so a stop button counts even beneath another object.
bool PrismFunctions::IsOverStopButton(POINT point) const
{
    return std::ranges::any_of(m_objects, [point](const auto& object) {
        return object->GetControlId() == ControlId::Stop && object->IsShown() && object->HitTest(point, false);
    });
}

void PrismFunctions::BeginWindowDrag(POINT point)
{
    m_context.captured = nullptr;
    // The anchor is in client coordinates, for DragWindow; the start is the window's rectangle,
    // which only CancelWindowDrag uses.
    m_drag = {point, WindowRectOf(m_context.window)};
    SendMessageA(m_context.window, WM_ENTERSIZEMOVE, 0, 0);
    SetCapture(m_context.window);
}

void PrismFunctions::DragWindow(POINT point) const
{
    RECT place = WindowRectOf(m_context.window);
    // The anchor never changes, because the client area moves along with the window. With the
    // anchor at x 10, a point at 13 moves the window by 3, after which the same cursor is at 10
    // again. If the window was held back by snapping, the difference remains and counts in the
    // next move.
    OffsetRect(&place, point.x - m_drag->anchor.x, point.y - m_drag->anchor.y);
    SendMessageA(m_context.window, WM_MOVING, 0, reinterpret_cast<LPARAM>(&place)); // the window may snap it
    MoveWindowTo(m_context.window, place.left, place.top);
}

void PrismFunctions::CancelWindowDrag()
{
    if (const std::optional<WindowDrag> drag = std::exchange(m_drag, std::nullopt))
    {
        MoveWindowTo(m_context.window, drag->start.left, drag->start.top);
        ReleaseCapture();
    }
}

} // namespace ovra::v4
