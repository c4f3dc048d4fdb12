// An area that shows a child window. A layered window does not show its children, so their picture is copied into the
// skin whenever the area is repainted. It fades in with a window and out without one.
#pragma once

#include "Skin/Objects/GUIObject.h"
#include "Skin/Raster/DIBSurface.h"

namespace ovra {

class GUICanvas : public GUIObject
{
public:
    using GUIObject::GUIObject;

    void AttachWindow(HWND window);
    void Resize(int width, int height);

    void Update(float seconds) override;
    void Draw(const DrawTarget& target) override;

protected:
    void OnResized() override { EnsureSurface(); }

    // Puts the window's picture into `picture`, by way of `surface`. Both have the area's size.
    virtual void CopyWindow(HWND window, DIBSurface& surface, GUIPicture& picture) = 0;

private:
    void EnsureSurface();

    HWND m_childWindow = nullptr;
    DIBSurface m_surface;
    GUIPicture m_picture;
    std::optional<unsigned> m_copiedInRepaint; // the renderer's count of repaints when m_picture was last filled
};

} // namespace ovra
