// The tooltips of a skin's controls: the text that a layer's name gives, or else the usual one for its kind of control.
#pragma once

#include "Base/Handles.h"
#include "Skin/GUIRenderer.h"

#include <commctrl.h>

namespace ovra {

// Nothing for an object that has no tooltip.
std::optional<std::wstring> TooltipOf(const GUIObject& object);

class SkinTooltips
{
public:
    void Create(HWND window, HINSTANCE instance);
    void Destroy();

    // Gives the objects their tools anew when the skin, its size or its scale has changed.
    void Follow(const GUIRenderer& skin, float scale);
    void Invalidate() { m_laidOutFor = {}; }

    // The text is asked for each time a tooltip shows, since objects may overlap, hide and move.
    static bool Answer(NMTTDISPINFOW& request, const GUIObject& underCursor);

private:
    TTTOOLINFOW DescribeTool(UINT_PTR id) const;

    HWND m_window = nullptr;
    UniqueWindow m_control;
    UINT_PTR m_toolCount = 0;
    SIZE m_laidOutFor{}; // the scaled canvas
};

} // namespace ovra
