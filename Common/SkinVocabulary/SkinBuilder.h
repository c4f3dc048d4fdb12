// Makes the objects of one skin document. Layers are walked from the top down, and a control takes with it the
// neighbouring layers that are its looks, its knob or its frames.
#pragma once

#include "Skin/GUIRenderer.h"
#include "Skin/Objects/GUIAlbumArt.h"
#include "Skin/Objects/GUISlider.h"
#include "Skin/Objects/GUIText.h"
#include "SkinVocabulary/ControlKeywords.h"

#include <set>

namespace ovra {

class PrismGUISystem;

// The controls that the system feeds or consults, frames of animations among them. The renderer owns them.
struct SkinControls
{
    std::vector<GUIText*> texts;
    std::vector<GUIAlbumArt*> albumArt;
    std::vector<GUIAnimation*> animations;
    std::vector<GUIObject*> snapRectangles;
    GUIObject* preview = nullptr;
};

class SkinBuilder
{
public:
    SkinBuilder(PrismGUISystem& system, const ReadPSD& document, SkinControls& controls)
        : m_system(system), m_document(document), m_controls(controls)
    {}

    // Bottom layer first.
    GUIObjects BuildObjects();

private:
    // These leave `index` on the lowest layer that they have taken.
    std::unique_ptr<GUIObject> CreateForLayer(int& index);
    std::unique_ptr<GUIObject> CreateButton(ControlId controlId, std::wstring_view keyword, int& index);

    std::unique_ptr<GUIObject> CreateSlider(const ControlKeyword& control, int index);
    void AttachSliderParts(GUISlider& slider, int index);
    std::unique_ptr<GUIAnimation> CreateAnimation(const PSDLayerInfo& group);
    std::unique_ptr<GUIObject> CreateSingleLayerControl(const ControlKeyword& control, const PSDLayerInfo& layer);

    template <typename Object, typename... Arguments>
    std::unique_ptr<Object> Create(const PSDLayerInfo& layer, ControlId controlId, Arguments&... arguments);

    PrismGUISystem& m_system;
    const ReadPSD& m_document;
    SkinControls& m_controls;
    std::set<int> m_sliderParts; // the layers of the knobs and animations that a slider has taken
};

} // namespace ovra
