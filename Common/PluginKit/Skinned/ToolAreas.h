// A tooltip control over rectangles of a window. It holds no texts: the window is asked each time a tooltip shows.
#pragma once

#include "Base/Handles.h"

#include <vector>

namespace ovra {

class ToolAreas
{
public:
    void Create(HWND window, HINSTANCE instance);
    void Destroy() { m_control.reset(); }
    bool IsCreated() const { return bool{m_control}; }

    // In client coordinates.
    void Replace(const std::vector<RECT>& areas);

private:
    void SendAboutTool(UINT message, UINT_PTR id, const RECT& area) const;

    HWND m_window = nullptr;
    UniqueWindow m_control;

    // The ids in use. None is given out twice.
    UINT_PTR m_firstId = 0;
    UINT_PTR m_nextId = 0;
};

} // namespace ovra
