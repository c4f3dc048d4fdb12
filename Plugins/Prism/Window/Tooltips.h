// The tooltips of a skin's controls: the text that a layer's name gives, or else the usual one for its kind of control.
#pragma once

#include "PluginKit/Skinned/ToolAreas.h"
#include "Prism/Engine/PrismRenderer.h"

namespace ovra::v4 {

class Tooltips : public ToolAreas
{
public:
    void Follow(const PrismRenderer& skin);

    // Answers the control's request with the text for the object under the cursor; false for other notifications.
    static bool Answer(NMHDR& header, const PrismRenderer& skin, HWND window);
};

} // namespace ovra::v4
