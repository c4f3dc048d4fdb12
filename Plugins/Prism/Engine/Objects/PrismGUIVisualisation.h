// Shows the visualisation component's picture wherever its layer is not transparent, for as long as that is active.
#pragma once

#include "Prism/Engine/Objects/PrismGUIObject.h"

namespace ovra::v4 {

class PrismGUIVisualisation final : public PrismGUIObject
{
public:
    PrismGUIVisualisation(PrismContext& context, PSDLayerInfo& layer)
        : PrismGUIObject(context, ControlId::Visualisation, layer)
    {}

    void Update(float seconds) override;
    void Draw(DIBSurface& surface, const GUIRect& area) override;

private:
    void RequestPicture();

    // Both are made at the first draw, so a layer that is never seen costs the component nothing.
    std::vector<Pixel> m_received; // the component fades its previous picture in here
    GUIPicture m_masked;
};

} // namespace ovra::v4
