// Keeps a window's child controls in their places while it is resized.
#pragma once

#include "Base/Win32.h"

#include <vector>

namespace ovra {

// What a control does along one axis when the window grows.
enum class Anchor
{
    Stay,
    Stretch,
    Move,
    Proportional // keeps its size, and its near edge at the same fraction of the window
};

class AnchorLayout
{
public:
    // The control's present place in the window's present size is what later sizes are measured from.
    void Add(HWND window, int controlId, Anchor horizontal, Anchor vertical);
    void Apply(HWND window) const;
    void Clear() { m_anchors.clear(); }

private:
    struct AnchoredControl
    {
        int id;
        Anchor horizontal;
        Anchor vertical;
        RECT place; // client coordinates
        RECT frame; // the window at that time
    };

    std::vector<AnchoredControl> m_anchors;
};

} // namespace ovra
