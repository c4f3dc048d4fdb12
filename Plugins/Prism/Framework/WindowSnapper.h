// Pulls a dragged window onto the screen's top and left edges and the work area's right and bottom ones. Version 4
// knows of no other windows to snap to.
#pragma once

#include "Base/Win32.h"

namespace ovra::v4 {

class WindowSnapper
{
public:
    void BeginMove(HWND window);

    // Changes the proposed screen rectangle in place. The frame is the visible part of the window, in its own
    // coordinates; an empty one means all of it.
    void Moving(RECT& proposed, const RECT& frame) const;

private:
    POINT m_grab{}; // the cursor, from the window's corner
};

} // namespace ovra::v4
