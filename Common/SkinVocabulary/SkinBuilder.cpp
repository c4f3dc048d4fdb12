#include "SkinVocabulary/SkinBuilder.h"

#include "Skin/Document/LayerName.h"
#include "SkinVocabulary/Controls/PrismGUIAlbumArt.h"
#include "SkinVocabulary/Controls/PrismGUIAnimation.h"
#include "SkinVocabulary/Controls/PrismGUIButton.h"
#include "SkinVocabulary/Controls/PrismGUICanvas.h"
#include "SkinVocabulary/Controls/PrismGUISlider.h"
#include "SkinVocabulary/Controls/PrismGUIText.h"
#include "SkinVocabulary/Controls/PrismGUIVisualisation.h"
#include "SkinVocabulary/PrismGUISystem.h"

namespace ovra {
namespace {

constexpr std::wstring_view kSliderPart = L"sliderbit";

bool IsSliderPart(const PSDLayerInfo& layer)
{
    return HasKeyword(layer.name, kSliderPart);
}

bool IsAnimation(const PSDLayerInfo& layer)
{
    return !layer.animation.frames.empty();
}

// The layer at the bottom of every group.
bool IsGroupMarker(const PSDLayerInfo& layer)
{
    return layer.kind == PSDLayerKind::Divider || HasKeyword(layer.name, L"Layer group") ||
           HasKeyword(layer.name, L"Layer set");
}

template <typename Listed, typename Object>
std::unique_ptr<Object> AddTo(std::vector<Listed*>& list, std::unique_ptr<Object> object)
{
    list.push_back(object.get());
    return object;
}

} // namespace

GUIObjects SkinBuilder::BuildObjects()
{
    GUIObjects objects;
    for (int index = m_document.GetLayerCount() - 1; index >= 0; --index)
    {
        std::unique_ptr<GUIObject> object = CreateForLayer(index);
        if (!object)
            continue;

        if (index == 0)
            object->AddFlag(OptionFlag::Moveable);
        if (object->GetName() == L"preview")
        {
            object->SetShown(false);
            object->SetOpacity(0, Fade::AtOnce);
            m_controls.preview = object.get();
        }
        objects.push_back(std::move(object));
    }
    std::ranges::reverse(objects);
    return objects;
}

std::unique_ptr<GUIObject> SkinBuilder::CreateForLayer(int& index)
{
    const PSDLayerInfo& layer = *m_document.GetLayer(index);
    if (layer.IsAnimationFrame() || HasKeyword(layer.name, L"ignore"))
        return nullptr;
    if (IsAnimation(layer) && !IsSliderPart(layer))
        return CreateAnimation(layer);

    if (const ControlKeyword* control = FindControlKeyword(layer.name))
    {
        if (control->controlClass == ControlClass::Button)
            return CreateButton(control->controlId, control->keyword, index);
        if (control->controlClass == ControlClass::Slider)
            return CreateSlider(*control, index);
        return CreateSingleLayerControl(*control, layer);
    }

    if (layer.rect.IsEmpty() || IsSliderPart(layer) || HasKeyword(layer.name, L"</Layer group>") ||
        HasKeyword(layer.name, L"</Layer set>"))
    {
        return nullptr;
    }
    return Create<GUIObject>(layer, GetPlainControlId(layer.name));
}

template <typename Object, typename... Arguments>
std::unique_ptr<Object> SkinBuilder::Create(const PSDLayerInfo& layer, ControlId controlId, Arguments&... arguments)
{
    auto object = std::make_unique<Object>(m_system, controlId, arguments...);
    object->InitFromLayer(layer);
    return object;
}

std::unique_ptr<GUIObject> SkinBuilder::CreateSingleLayerControl(const ControlKeyword& control,
                                                                 const PSDLayerInfo& layer)
{
    const ControlId id = control.controlId;
    switch (control.controlClass)
    {
    case ControlClass::Text:
        return AddTo(m_controls.texts, Create<PrismGUIText>(layer, id));
    case ControlClass::Visualisation:
        return Create<PrismGUIVisualisation>(layer, id);
    case ControlClass::AlbumArt:
        return AddTo(m_controls.albumArt, Create<PrismGUIAlbumArt>(layer, id));
    case ControlClass::Canvas:
        return Create<PrismGUICanvas>(layer, id);
    default:
        if (id == ControlId::SnapRectangle)
            return AddTo(m_controls.snapRectangles, Create<GUIObject>(layer, id));
        return Create<GUIObject>(layer, id);
    }
}

std::unique_ptr<GUIObject> SkinBuilder::CreateButton(ControlId controlId, std::wstring_view keyword, int& index)
{
    auto button = std::make_unique<PrismGUIButton>(m_system, controlId);
    button->CollectStateLayers(keyword, m_document, index);
    return button;
}

std::unique_ptr<GUIObject> SkinBuilder::CreateSlider(const ControlKeyword& control, int index)
{
    const PSDLayerInfo& layer = *m_document.GetLayer(index);
    auto slider =
        std::make_unique<PrismGUISlider>(m_system, control.controlId, ParseDirection(layer.name, control.keyword));
    AttachSliderParts(*slider, index);
    slider->InitFromLayer(layer);
    return slider;
}

// The knob's layers and the animation's group lie directly above the slider.
void SkinBuilder::AttachSliderParts(GUISlider& slider, int index)
{
    std::optional<int> knob;
    std::optional<int> group;
    bool insideGroup = false;
    while (const PSDLayerInfo* layer = m_document.GetLayer(++index))
    {
        // A part of a slider further up, reached through layers that have nothing to do with this one.
        if (m_sliderParts.contains(index))
            break;

        if (IsSliderPart(*layer) && !insideGroup)
        {
            knob = index;
        }
        else if (IsGroupMarker(*layer))
        {
            insideGroup = true;
        }
        else if (insideGroup && IsSliderPart(*layer) && IsAnimation(*layer))
        {
            m_sliderParts.insert(index);
            group = index;
            insideGroup = false;
        }
        else if (!insideGroup)
        {
            break;
        }
    }

    if (knob)
    {
        m_sliderParts.insert(*knob);
        slider.SetKnob(CreateButton(ControlId::Knob, kSliderPart, *knob));
    }
    if (group)
        slider.SetAnimation(CreateAnimation(*m_document.GetLayer(*group)));
}

std::unique_ptr<GUIAnimation> SkinBuilder::CreateAnimation(const PSDLayerInfo& group)
{
    auto animation = std::make_unique<PrismGUIAnimation>(m_system, ControlId::Animation);
    GUIObjects frames;
    for (const int index : group.animation.frames)
    {
        const PSDLayerInfo& layer = *m_document.GetLayer(index);
        if (const ControlKeyword* control = FindFrameKeyword(layer.name))
            frames.push_back(CreateSingleLayerControl(*control, layer));
        else
            frames.push_back(Create<PrismGUIAnimationFrame>(layer, ControlId::AnimationFrame, *animation));
    }
    animation->InitFromGroup(group, std::move(frames));
    return AddTo(m_controls.animations, std::move(animation));
}

} // namespace ovra
