// Pulls a dragged window onto the edges of the work areas and of the other registered windows, whichever module made
// them. With docking, the windows that touch it when the drag begins move along.
#pragma once

#include "Framework/Messages/HostClient.h"

#include <vector>

namespace ovra {

class OvraWindow;

inline constexpr int kSnapDistance = 10;

// Sets the offset, on each axis, that puts an edge of `moving` onto an edge of `target` within reach, provided the two
// face each other along the other axis. True when it set one; of several edges within reach the last one wins.
bool ComputeSnapOffset(POINT& offset, const RECT& target, const RECT& moving, int distance = kSnapDistance);

class WindowSnapper
{
public:
    void SetDocking(bool docking) { m_docking = docking; }

    // The other windows are looked at once, here.
    void BeginMove(const OvraWindow& self, const HostClient& host);

    // Changes the proposed screen rectangle in place. False when no move is in progress.
    bool OnMoving(const OvraWindow& self, RECT& proposed) const;

    void EndMove();

private:
    struct DockedWindow
    {
        HWND window;  // a handle, since the object may be deleted during the drag
        POINT offset; // from the dragged window's corner
    };

    POINT m_grab{}; // the cursor, from the window's corner
    bool m_moving = false;
    bool m_docking = false;
    std::vector<RECT> m_targets;
    std::vector<DockedWindow> m_docked;
};

} // namespace ovra
