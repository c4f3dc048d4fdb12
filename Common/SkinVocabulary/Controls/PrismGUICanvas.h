// The area that shows the playlist's list or search box, as transparent as the first pixel of its layer.
#pragma once

#include "Skin/Objects/GUICanvas.h"

namespace ovra {

class PrismGUICanvas final : public GUICanvas
{
public:
    using GUICanvas::GUICanvas;

private:
    void CopyWindow(HWND window, DIBSurface& surface, GUIPicture& picture) override;
};

} // namespace ovra
