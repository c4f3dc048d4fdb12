/*
 * Mirrors a child window into a picture of the area's size. A new window or size rebuilds the
 * surface and the picture together, and Draw has CopyWindow refill them. A null window leaves no
 * surface, which makes Update fade the area out.
 */
#include "Skin/Objects/GUICanvas.h"

#include "Skin/GUIRenderer.h"

namespace ovra {

void GUICanvas::AttachWindow(HWND window)
{
    m_childWindow = window;
    EnsureSurface();
}

void GUICanvas::Resize(int width, int height)
{
    const GUIRect& rect = GetRect();
    SetBounds({rect.left, rect.top, rect.left + width, rect.top + height});
}

void GUICanvas::EnsureSurface()
{
    m_surface.Destroy();
    m_picture = {};
    if (m_childWindow && m_surface.Create(GetWidth(), GetHeight()))
        m_picture = {GetWidth(), GetHeight(), std::vector<Pixel>(m_surface.GetPixels().size())};
    Invalidate();
}

void GUICanvas::Update(float seconds)
{
    FadeWithContent(m_surface.IsCreated());
    GUIObject::Update(seconds);
}

void GUICanvas::Draw(const DrawTarget& target)
{
    if (!m_surface.IsCreated() || target.area.Intersect(GetRect()).IsEmpty())
        return;

    const unsigned repaint = GetOwner().GetRepaintCount();
    // Draw may run several times in one repaint, and only the first run copies. With counts of 7,
    // 7 and 8 the window is copied at the first and the third call.
    if (std::exchange(m_copiedInRepaint, repaint) != repaint)
        CopyWindow(m_childWindow, m_surface, m_picture);
    DrawPicture(m_picture, target);
}

} // namespace ovra
