// Resizes a skinned window by its border layers. An outline follows the mouse, and the window follows at the release.
#pragma once

#include "Skin/GUISystem.h"

namespace ovra {

// Makes a rectangle at least `minimum` in size by moving the edges that are being dragged. `edge` is a WMSZ_ code.
void ClampSizingRect(RECT& rect, WPARAM edge, SIZE minimum);

class BorderResize
{
public:
    explicit BorderResize(const GUISystem& system) : m_system(system) {}
    BorderResize(const BorderResize&) = delete;
    BorderResize& operator=(const BorderResize&) = delete;
    ~BorderResize() { Cancel(); }

    void SetMinimumSize(SIZE size) { m_minimumSize = size; }

    bool IsActive() const { return m_edge != kNoEdge; }
    const RECT& GetOutline() const { return m_outline; }

    // Does nothing unless the object is a border.
    void Begin(const GUIObject& object);

    // The mouse has moved over an object, or while the object holds it. True for a border, which shows its cursor.
    bool Track(const GUIObject& object);

    void End();
    void Cancel();

private:
    static constexpr WPARAM kNoEdge = 0;

    RECT ComputeResizeRect() const;
    void MoveOutline(const RECT& rect);

    const GUISystem& m_system;
    SIZE m_minimumSize{};

    // All on the screen.
    WPARAM m_edge = kNoEdge;
    POINT m_startCursor{};
    RECT m_start{}; // the skin's window bounds
    RECT m_outline{};
};

} // namespace ovra
