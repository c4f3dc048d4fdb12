// OvraWindowSkinned's frames and input. How it loads skins is in SkinnedWindowLoading.cpp.
#include "PluginKit/Skinned/OvraWindowSkinned.h"

#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Framework/Windows/Geometry.h"

#include <algorithm>

namespace ovra {
namespace {

constexpr int kFadeStep = 10; // of 255, in each frame
constexpr unsigned kFramesUntilResting = 32;
constexpr unsigned kFramesPerRestingCheck = 8;
constexpr float kSmallestScale = 0.1f;
constexpr float kLargestScale = 5.0f;

} // namespace

OvraWindowSkinned::OvraWindowSkinned(OvraCoreBase* core, Identifier component)
    : OvraWindow(core), m_skin(core, component), m_feed(m_host)
{
    m_skin.SetStateFolder(m_host.Ask(msg::kGetUserSettingsDir).ToString());
}

void OvraWindowSkinned::AttachSkin()
{
    m_skin.SetOwnerWindow(m_hwnd);
    m_presenter.Attach(m_hwnd);
    DragAcceptFiles(m_hwnd, TRUE);
}

void OvraWindowSkinned::CreateTooltips()
{
    m_tooltips.Create(m_hwnd, m_instance);
}

bool OvraWindowSkinned::Close()
{
    m_readAhead.reset(); // waits for the reading, which asks this window whether a document is for it
    if (m_hwnd)
        m_skin.SaveState();
    m_tooltips.Destroy();
    const bool closed = OvraWindow::Close();
    m_skin.SetOwnerWindow(nullptr);
    m_fonts.Clear();
    return closed;
}

void OvraWindowSkinned::ForwardMessage(const ComponentMessage& message)
{
    if (message.action == msg::kGetLastInterface)
        message.Answer(msg::kGetLastInterface.value, PathText{m_interfaceName});
    else if (message.action == msg::GuiXfer::kAction)
        m_skin.DispatchToObjects(message);
    else if (message.action == msg::kForceSettingsSave) // at log-off the process may end before the window is closed
        m_skin.SaveState();
}

void OvraWindowSkinned::OnNowPlaying(std::wstring_view fileName)
{
    m_skin.TriggerSongChange();
    m_skin.SetAlbumArtFile(fileName);
}

void OvraWindowSkinned::SetTargetAlpha(int alpha)
{
    m_targetAlpha = std::clamp(alpha, 0, 255);
}

void OvraWindowSkinned::SetScale(float scale)
{
    m_scale = std::clamp(scale, kSmallestScale, kLargestScale);
    RequestRefresh();
}

void OvraWindowSkinned::UpdateFrame(float seconds)
{
    TrackCursor();
    m_skin.Update(seconds);
    OnPlayerPolled(m_feed.Update(m_skin));
    Present();
}

// Asking the system is the dearest part of an idle frame. Once the cursor has left, a mouse move tells of its return.
// One that has come to rest inside hardly ever leaves without a move, so it is looked for less often.
void OvraWindowSkinned::TrackCursor()
{
    if (!m_cursorInside || (++m_framesSinceMove > kFramesUntilResting && m_framesSinceMove % kFramesPerRestingCheck))
        return;
    const POINT cursor = CursorOnCanvas();
    m_skin.SetCursorPosition(cursor.x, cursor.y);
    m_cursorInside = GUIRect{0, 0, m_skin.GetCanvasWidth(), m_skin.GetCanvasHeight()}.Contains(cursor.x, cursor.y);
}

void OvraWindowSkinned::Tick(float seconds)
{
    m_alpha += std::clamp(m_targetAlpha - m_alpha, -kFadeStep, kFadeStep);
    m_sinceRefresh += seconds;
    if (m_sinceRefresh >= kRefreshInterval)
        RefreshGeometry();
}

void OvraWindowSkinned::Redraw()
{
    RequestRefresh();
    Present();
}

void OvraWindowSkinned::ApplyTransparency()
{
    m_alpha = m_targetAlpha;
    RefreshGeometry();
}

void OvraWindowSkinned::Present()
{
    if (!m_skin.GetBackBuffer().IsCreated())
        return;
    if (m_skin.NeedsRedraw() || m_skin.IsResizing() || !m_presenter.IsShowing(m_skin.GetBackBuffer(), m_scale, m_alpha))
    {
        m_presenter.Present(m_skin.Render(), m_scale, m_alpha, [this](HDC frame) { OnPresent(frame); });
        UpdateWindowShape();
    }
}

// The system keeps the picture of a layered window, but not that of any other.
bool OvraWindowSkinned::OnPaint(const PAINTSTRUCT&)
{
    if (!m_presenter.IsLayered())
        m_presenter.Invalidate();
    return false;
}

void OvraWindowSkinned::RefreshGeometry()
{
    m_sinceRefresh = 0;
    m_skin.UpdateOpaqueBounds();
    m_snapRect = ScaleRect(m_skin.GetWindowBounds(), m_scale);
    m_tooltips.Follow(m_skin, m_scale);
    UpdateWindowShape();
}

void OvraWindowSkinned::UpdateWindowShape()
{
    RECT bounds = ScaleRect(m_skin.GetOpaqueBounds(), m_scale);
    if (!m_presenter.IsLayered() || EqualRect(&bounds, &m_scaledBounds))
        return;
    m_scaledBounds = bounds;

    // The last opaque column and row are inside the bounds, and each is as wide as the scale.
    const int lastPixel = std::max(1, static_cast<int>(m_scale));
    bounds.right += lastPixel;
    bounds.bottom += lastPixel;
    const RECT snapRect = m_snapRect;
    SetWindowRegion(bounds, false);
    m_snapRect = snapRect; // a shadow is part of the region, but does not snap
}

POINT OvraWindowSkinned::ToCanvas(POINT client) const
{
    return {static_cast<int>(static_cast<float>(client.x) / m_scale),
            static_cast<int>(static_cast<float>(client.y) / m_scale)};
}

POINT OvraWindowSkinned::CursorOnCanvas() const
{
    POINT cursor = CursorPosition();
    ScreenToClient(m_hwnd, &cursor);
    return ToCanvas(cursor);
}

bool OvraWindowSkinned::OnLButtonDown(int x, int y, UINT keys)
{
    const POINT point = ToCanvas({x, y});
    return m_skin.OnMouseDown(point.x, point.y, keys);
}

bool OvraWindowSkinned::OnLButtonUp(int x, int y, UINT keys)
{
    const POINT point = ToCanvas({x, y});
    return m_skin.OnMouseUp(point.x, point.y, keys);
}

bool OvraWindowSkinned::OnMouseMove(int x, int y, UINT keys)
{
    const POINT point = ToCanvas({x, y});
    m_cursorInside = true;
    m_framesSinceMove = 0;
    m_skin.OnMouseMove(point.x, point.y, keys);
    return false;
}

bool OvraWindowSkinned::OnNotify(HWND, NMHDR& header)
{
    if (header.code != TTN_GETDISPINFOW || !IsVisible()) // a click may have hidden the window meanwhile
        return false;
    const POINT cursor = CursorOnCanvas();
    const GUIObject* object = m_skin.ObjectAt(cursor.x, cursor.y);
    return object && SkinTooltips::Answer(reinterpret_cast<NMTTDISPINFOW&>(header), *object);
}

LRESULT OvraWindowSkinned::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CAPTURECHANGED)
        m_skin.OnCaptureChanged(reinterpret_cast<HWND>(lParam));
    return OvraWindow::HandleMessage(window, message, wParam, lParam);
}

} // namespace ovra
