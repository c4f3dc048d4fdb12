// An area that shows a picture drawn by someone else. Its layer is a stencil: the picture appears only where the layer
// is not transparent.
#pragma once

#include "Skin/Objects/GUIObject.h"

#include <vector>

namespace ovra {

class GUIVisualisation : public GUIObject
{
public:
    using GUIObject::GUIObject;

    void Draw(const DrawTarget& target) override { DrawPicture(m_stencilled, target); }

protected:
    void OnResized() override;

    // The colour that the skin's author painted the area with.
    Pixel GetBaseColour() const;

    // Of the area's size. Whoever draws into it finds there what they drew the last time.
    GUIPicture& GetPicture() { return m_picture; }
    void ShowPicture();

private:
    std::vector<Pixel> m_stencil; // all bits set where the layer is not transparent, none elsewhere
    GUIPicture m_picture;
    GUIPicture m_stencilled;
};

} // namespace ovra
