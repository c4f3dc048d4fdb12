/*
 * Ties a skin to the window that shows it. A load saves the old state, builds the objects and runs
 * one update of zero seconds. After that, ticks advance the objects, and mouse messages go to the
 * object that holds the mouse or else to those under the cursor. A press that no object wants
 * turns into a window drag, and until that ends mouse moves shift the window instead of reaching
 * the skin. Handlers can let further messages in, so shared state is often cleared before a call
 * goes out.
 */
#include "Skin/GUISystem.h"

#include "Base/Path.h"

#include <ranges>

namespace ovra {
namespace {

// With both buttons down, the left one wins.
GUIMouseButton HeldButton(unsigned keys)
{
    return keys & MK_LBUTTON ? GUIMouseButton::Left : keys & MK_RBUTTON ? GUIMouseButton::Right : GUIMouseButton::None;
}

unsigned KeyFlag(int virtualKey, unsigned flag)
{
    // GetKeyState sets the top bit for a key that is down, which makes the result negative.
    return GetKeyState(virtualKey) < 0 ? flag : 0;
}

} // namespace

void ShowReadNotice(HWND owner, const std::optional<PSDNotice>& notice)
{
    if (notice)
        MessageBoxW(owner, notice->text.c_str(), notice->caption.c_str(), notice->isError ? MB_ICONERROR : MB_OK);
}

bool GUISystem::LoadFromFile(const std::wstring& path)
{
    // The state is saved while the name and the objects still exist, since Clear wipes both.
    SaveState();
    Clear();
    ReadPSD document;
    const bool read = document.LoadFromFile(path);
    ShowNotice(document);
    return read && Adopt(document, std::wstring{FileNameOf(path)});
}

bool GUISystem::LoadFromMemory(std::span<const std::uint8_t> bytes, std::wstring skinName)
{
    ReadPSD document;
    const bool read = document.LoadFromMemory(bytes);
    ShowNotice(document);
    return read && LoadFromDocument(document, std::move(skinName));
}

bool GUISystem::LoadFromDocument(const ReadPSD& document, std::wstring skinName)
{
    SaveState();
    return Adopt(document, std::move(skinName));
}

void GUISystem::ShowNotice(const ReadPSD& document)
{
    if (!m_window)
        return;

    // MessageBoxW runs a message loop of its own, so ticks and mouse messages can arrive before it
    // returns. The flag turns them away.
    m_loading = true;
    ShowReadNotice(m_window, document.GetNotice());
    m_loading = false;
}

bool GUISystem::Adopt(const ReadPSD& document, std::wstring skinName)
{
    if (!BuildFromDocument(document))
        return false;

    const BusyScope busy{*this};
    // The name is set only now because BuildFromDocument calls Clear, which empties it.
    m_skinName = std::move(skinName);
    ResetView();
    Update(0);
    return true;
}

void GUISystem::Clear()
{
    if (m_drag)
        EndWindowDrag();
    m_skinName.clear();
    m_cursor = kCursorAway;
    // These pointers lead to objects that the base class is about to destroy, so they are dropped
    // first.
    m_hovered.clear();
    m_captured = nullptr;
    GUIRenderer::Clear();
}

void GUISystem::ResetView()
{
    LoadState();
    ResetBounds({0, 0, GetCanvasWidth(), GetCanvasHeight()});
}

void GUISystem::Update(float seconds)
{
    if (m_loading)
        return;

    const BusyScope busy{*this};
    for (const auto& object : GetObjects())
        object->Update(seconds);
    // Runs after the objects, so that a fade they have just reported is noticed in the same tick.
    FollowCursor();
}

// No mouse message says that the cursor has left the window, or that an object has faded in beneath it.
void GUISystem::FollowCursor()
{
    // Taken even during a drag, so that a fade seen then does not count later.
    const bool animating = TakeAnimating();
    if (m_drag)
        return;

    // A cursor outside the canvas, such as the initial -100, -100, counts as being over a
    // transparent pixel. An object that holds the mouse keeps it there.
    if (!IsOpaqueAt(m_cursor.x, m_cursor.y))
    {
        if (!m_captured)
        {
            for (GUIObject* object : std::exchange(m_hovered, {}))
                object->OnMouseLeave();
        }
    }
    else if (animating)
    {
        // Repeats the last position as a move, with the button and keys as they are now, so that
        // hovering follows a picture that changes under a resting cursor.
        OnMouseMove(m_cursor.x, m_cursor.y,
                    (m_captured ? MK_LBUTTON : 0) | KeyFlag(VK_SHIFT, MK_SHIFT) | KeyFlag(VK_CONTROL, MK_CONTROL));
    }
}

bool GUISystem::OnMouseDown(int x, int y, unsigned keys)
{
    if (m_loading || m_drag)
        return false;

    const BusyScope busy{*this};
    const MouseEvent event{GUIMouseButton::Left, x, y, keys};
    if (m_captured)
        m_captured->OnMouseDown(event);

    GUIObject* hit = ObjectAt(x, y);
    const bool handled = hit && hit->OnMouseDown(event);
    // Empty space starts a drag and reports the press as unused. An object that declines the press
    // starts one too if dragging from it is allowed, but the press counts as used. In the
    // remaining cases the object holds the mouse until the release, even if it declined.
    if (!hit || (!handled && CanDragWindowFrom(*hit)))
    {
        BeginWindowDrag(x, y);
        return hit != nullptr;
    }

    m_captured = hit;
    TakeCapture();
    return handled;
}

void GUISystem::OnMouseMove(int x, int y, unsigned keys)
{
    if (m_loading)
        return;
    if (m_drag)
    {
        StepWindowDrag(x, y);
        return;
    }

    const BusyScope busy{*this};
    UpdateHover(x, y);
    // With nothing under the cursor, an active window holds the capture while the cursor is within
    // the canvas and gives it up outside.
    if (m_hovered.empty() && m_windowActive)
    {
        if (GUIRect{0, 0, GetCanvasWidth(), GetCanvasHeight()}.Contains(x, y))
            TakeCapture();
        else
            DropCapture();
    }

    // A copy, because an object's handler may let further mouse messages in.
    const std::vector<GUIObject*> hovered = m_hovered;
    const MouseEvent event{HeldButton(keys), x, y, keys};
    for (GUIObject* object : hovered | std::views::reverse)
    {
        // While a button is held, the top-most object that uses the move keeps it from those
        // below. Without a button, all of them hear of it.
        if (object->OnMouseMove(event) && event.button != GUIMouseButton::None)
            break;
    }
}

void GUISystem::UpdateHover(int x, int y)
{
    m_hovered.clear();
    if (m_captured)
    {
        m_hovered.push_back(m_captured);
        return;
    }

    // The search does not stop at the first hit, so overlapping objects are hovered together.
    for (const auto& object : GetObjects())
    {
        if (!object->IsInteractive())
            continue;

        if (GUIObject* hit = object->HitTest(x, y, true))
        {
            m_hovered.push_back(hit);
            if (!hit->IsHovered())
                hit->OnMouseEnter();
        }
        else if (object->IsHovered())
        {
            object->OnMouseLeave();
        }
    }
}

bool GUISystem::OnMouseUp(int x, int y, unsigned keys)
{
    if (m_loading)
        return false;
    if (m_drag)
    {
        EndWindowDrag();
        return false;
    }

    const BusyScope busy{*this};
    // The object that took the press gets the release, wherever the cursor is by then.
    GUIObject* target = m_captured ? m_captured : ObjectAt(x, y);
    if (!target)
        return false;

    const bool released = target->OnMouseUp({GUIMouseButton::Left, x, y, keys});
    // The click is a separate statement so that it happens whatever OnMouseUp returned.
    const bool clicked = target->OnClick();
    ReleaseMouse();
    return released || clicked;
}

void GUISystem::OnDoubleClick(int x, int y, unsigned keys)
{
    if (m_loading)
        return;

    const BusyScope busy{*this};
    DropCapture();
    if (GUIObject* hit = ObjectAt(x, y))
        hit->OnDoubleClick({GUIMouseButton::Left, x, y, keys});
}

void GUISystem::TakeCapture()
{
    if (m_window && GetCapture() != m_window)
        SetCapture(m_window);
}

void GUISystem::DropCapture()
{
    if (!m_window || GetCapture() != m_window)
        return;

    // ReleaseCapture sends WM_CAPTURECHANGED before it returns, and the flag keeps
    // OnCaptureChanged from treating that as a loss.
    m_droppingCapture = true;
    ReleaseCapture();
    m_droppingCapture = false;
}

void GUISystem::ReleaseMouse()
{
    m_captured = nullptr;
    DropCapture();
}

void GUISystem::OnCaptureChanged(HWND newHolder)
{
    if (!m_droppingCapture && newHolder != m_window)
        OnCaptureLost();
}

void GUISystem::OnCaptureLost()
{
    if (m_drag)
        EndWindowDrag();
    // The pointer is cleared before the object is told, so a nested loss of capture does not tell
    // it twice.
    if (GUIObject* object = std::exchange(m_captured, nullptr))
        object->OnCaptureLost();
}

// The window is told what the system's own move loop would tell it, so it can snap to its neighbours.
void GUISystem::BeginWindowDrag(int x, int y)
{
    m_captured = nullptr;
    m_drag = {{x, y}, {}};
    GetWindowRect(m_window, &m_drag->start);
    SendMessageW(m_window, WM_ENTERSIZEMOVE, 0, 0);
    TakeCapture();
}

void GUISystem::StepWindowDrag(int x, int y)
{
    const POINT anchor = std::exchange(m_drag->anchor, {x, y});
    RECT rect{};
    GetWindowRect(m_window, &rect);
    OffsetRect(&rect, x - anchor.x, y - anchor.y);
    // The receiver of WM_MOVING may alter the rectangle, as when snapping, so the window goes
    // where the rectangle points afterwards.
    SendMessageW(m_window, WM_MOVING, 0, reinterpret_cast<LPARAM>(&rect));
    MoveOwnerWindow(rect);
}

void GUISystem::EndWindowDrag()
{
    // The drag is over before the messages go out, so a loss of capture that they cause does not
    // end it again.
    m_drag.reset();
    SendMessageW(m_window, WM_EXITSIZEMOVE, 0, 0);
    DropCapture();
}

void GUISystem::CancelWindowDrag()
{
    if (const std::optional<WindowDrag> drag = std::exchange(m_drag, std::nullopt))
        MoveOwnerWindow(drag->start);
}

void GUISystem::MoveOwnerWindow(const RECT& rect) const
{
    MoveWindow(m_window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void GUISystem::DispatchToObjects(const ComponentMessage& message)
{
    // Handlers may open a menu or a message box, and the scope marks the skin as not replaceable
    // meanwhile.
    const BusyScope busy{*this};
    for (const auto& object : GetObjects())
        object->ReceiveMessage(message);
}

} // namespace ovra
