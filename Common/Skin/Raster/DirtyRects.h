// The parts of a canvas that wait to be repainted, kept as rectangles that never overlap, so that no pixel is
// composited twice and none that did not change is composited at all.
#pragma once

#include "Skin/Raster/GUIRect.h"

#include <vector>

namespace ovra {

class DirtyRects
{
public:
    // Rectangles are cut to the canvas, those already waiting too. It starts without an area.
    void SetCanvasSize(int width, int height);

    // An empty rectangle, or one off the canvas, adds nothing.
    void Add(const GUIRect& rect);

    bool IsEmpty() const { return m_pending.empty(); }
    void Clear() { m_pending.clear(); }

    // Hands over what is waiting, with neighbours that share a whole edge joined, and starts afresh.
    std::vector<GUIRect> Take();

private:
    void Insert(GUIRect rect, std::vector<GUIRect>& leftovers);

    GUIRect m_canvas;
    std::vector<GUIRect> m_pending;
};

} // namespace ovra
