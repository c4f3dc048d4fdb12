// Composites a skin's objects, bottom layer first, into a back buffer; only what has changed is repainted. An instance
// belongs to one thread and shares nothing with any other.
#pragma once

#include "Prism/Engine/Objects/PrismGUIObject.h"

namespace ovra::v4 {

class PrismRenderer
{
public:
    PrismRenderer(const PrismRenderer&) = delete;
    PrismRenderer& operator=(const PrismRenderer&) = delete;

    // 0 without a skin.
    int GetWidth() const { return m_backBuffer.GetWidth(); }
    int GetHeight() const { return m_backBuffer.GetHeight(); }
    const PrismGUIObjects& GetObjects() const { return m_objects; }

    void SetWindow(HWND window) { m_context.window = window; }
    void SetWindowActive(bool active) { m_context.windowActive = active; }
    void SetIndicatorStates(const IndicatorStates& states) { m_context.indicators = states; }

    // The top-most object that takes the mouse at the point, or null.
    PrismGUIObject* HitTest(POINT point) const;

    bool IsDirty() const { return !m_context.dirty.IsEmpty(); }

    // Repaints what is dirty. The back buffer is premultiplied, and changes with every load.
    const DIBSurface& Render();

    // The box around the pixels that are not transparent; its right and bottom edges are inside. It is the whole
    // surface after a load, a repaint only ever grows it, and UpdateSnapBounds measures it anew.
    const GUIRect& GetSnapBounds() const { return m_bounds; }
    void UpdateSnapBounds();

protected:
    explicit PrismRenderer(OvraCoreBase& host) : m_context{host, m_objects} {}
    ~PrismRenderer() = default;

    // A new surface, all dirty. False when there is no room for it.
    bool CreateBackBuffer(int width, int height);
    void Clear();

    PrismGUIObjects m_objects;
    PrismContext m_context;

private:
    void Repaint(const GUIRect& area);

    DIBSurface m_backBuffer;
    GUIRect m_bounds;
};

} // namespace ovra::v4
