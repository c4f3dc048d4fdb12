// The area that the visualisation plug-in draws into. It is there only while that plug-in is.
#pragma once

#include "Skin/Objects/GUIVisualisation.h"

namespace ovra {

class PrismGUIVisualisation final : public GUIVisualisation
{
public:
    using GUIVisualisation::GUIVisualisation;

    void Update(float seconds) override;
    bool OnMouseDown(const MouseEvent& event) override;

private:
    bool IsPluginActive() const;
    void FetchPicture();
};

} // namespace ovra
