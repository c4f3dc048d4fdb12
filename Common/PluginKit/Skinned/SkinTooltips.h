// The tooltips of a skin's controls: the text that a layer's name gives, or else the usual one for its kind of control.
#pragma once

#include "PluginKit/Skinned/ToolAreas.h"
#include "Skin/GUIRenderer.h"

#include <commctrl.h>

namespace ovra {

// Nothing for an object that has no tooltip.
std::optional<std::wstring> TooltipOf(const GUIObject& object);

class SkinTooltips
{
public:
    void Create(HWND window, HINSTANCE instance) { m_tools.Create(window, instance); }
    void Destroy();

    // Gives the objects their tools anew when the skin, its size or its scale has changed.
    void Follow(const GUIRenderer& skin, float scale);
    void Invalidate() { m_laidOutFor = {}; }

    // The text is asked for each time a tooltip shows, since objects may overlap, hide and move.
    static bool Answer(NMTTDISPINFOW& request, const GUIObject& underCursor);

private:
    ToolAreas m_tools;
    SIZE m_laidOutFor{}; // the scaled canvas
};

} // namespace ovra
