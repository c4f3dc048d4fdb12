/*
 * Keeps a skin's picture up to date by repainting only the areas that its objects have marked as
 * dirty in the shared context. CreateBackBuffer marks everything, Render takes the marked areas,
 * and Repaint clears each and draws the objects into it from the bottom up. HitTest walks the same
 * list from the top down.
 */
#include "Prism/Engine/PrismRenderer.h"

#include "Prism/Framework/HostWords.h"
#include "Skin/Raster/Measure.h"

#include <ranges>

namespace ovra::v4 {

bool PrismRenderer::CreateBackBuffer(int width, int height)
{
    if (!m_backBuffer.Create(width, height))
        return false;
    m_bounds = {0, 0, width, height};
    // Clear puts a fresh set of dirty areas in place, so each load has to give it the size again.
    m_context.dirty.SetCanvasSize(width, height);
    m_context.dirty.Add(m_bounds);
    return true;
}

void PrismRenderer::Clear()
{
    // The captured object belongs to m_objects, so the pointer must not outlive the clearing
    // below.
    m_context.captured = nullptr;
    m_context.dirty = {};
    m_objects.clear();
    m_backBuffer.Destroy();
    m_bounds = {};
}

PrismGUIObject* PrismRenderer::HitTest(POINT point) const
{
    for (const auto& object : m_objects | std::views::reverse)
    {
        if (PrismGUIObject* hit = object->IsInteractive() ? object->HitTest(point, true) : nullptr)
            return hit;
    }
    return nullptr;
}

const DIBSurface& PrismRenderer::Render()
{
    if (IsDirty())
    {
        m_context.host.Ask(word::kIsActive); // the components are asked before every pass, whatever they answer
        for (const GUIRect& area : m_context.dirty.Take())
            Repaint(area);
    }
    return m_backBuffer;
}

void PrismRenderer::Repaint(const GUIRect& area)
{
    const std::span pixels = m_backBuffer.GetPixels();
    // Old pixels must go first, or translucent layers would build up on themselves. Rows lie end
    // to end: at width 100, the area's left edge 5 in row 2 is pixel 205.
    for (int y = area.top; y < area.bottom; ++y)
        std::fill_n(&pixels[static_cast<std::size_t>(y) * GetWidth() + area.left], area.Width(), Pixel{});
    for (const auto& object : m_objects)
    {
        if (object->IsVisible() && !object->HasFlag(OptionFlag::SnapRectangle))
            object->Draw(m_backBuffer, area);
    }
    m_bounds = IncludeOpaquePixels(m_bounds, pixels, GetWidth(), area);
}

void PrismRenderer::UpdateSnapBounds()
{
    // Starts from a box turned inside out, {200, 100, 0, 0} for a surface of 200 by 100, so that
    // the box can also shrink from its earlier size.
    m_bounds = IncludeOpaquePixels({GetWidth(), GetHeight(), 0, 0}, m_backBuffer.GetPixels(), GetWidth(),
                                   {0, 0, GetWidth(), GetHeight()});
}

} // namespace ovra::v4
