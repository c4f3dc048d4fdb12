/*
 * Turns the list of layers into the objects of a skin. The builder works from the top layer down,
 * and each kind of object takes as many layers as it needs off the end of a shrinking span.
 * Sliders and animations also reach into the full list, by index, for their knobs and frames.
 * Texts are additionally listed by plain pointers, while the objects, or the animations that hold
 * them as frames, own them.
 */
#include "Prism/Engine/SkinBuilder.h"

#include "Prism/Engine/LayerOptions.h"
#include "Prism/Engine/Objects/PrismGUIAnimation.h"
#include "Prism/Engine/Objects/PrismGUISlider.h"
#include "Prism/Engine/Objects/PrismGUIVisualisation.h"

namespace ovra::v4 {
namespace {

// The layers that are still to be used. Objects take theirs from the top, which is the end.
using Layers = std::span<PSDLayerInfo>;

// Only the span shrinks; the layer stays where it is, so the reference remains good. The span must
// not be empty.
PSDLayerInfo& TakeTop(Layers& layers)
{
    PSDLayerInfo& top = layers.back();
    layers = layers.first(layers.size() - 1);
    return top;
}

class SkinBuilder
{
public:
    SkinBuilder(PrismContext& context, Layers layers) : m_context(context), m_all(layers) {}

    BuiltSkin Build()
    {
        // Ends because MakeNext takes at least one layer each time, even when it makes no object.
        for (Layers rest = m_all; !rest.empty();)
        {
            std::unique_ptr<PrismGUIObject> object = MakeNext(rest);
            // Tested after MakeNext has taken its layers, so a button whose parts reach down to
            // the bottom layer counts as well.
            if (object && rest.empty()) // the bottom layer always drags the window
                object->AddFlag(OptionFlag::Moveable);
            if (object)
                m_skin.objects.push_back(std::move(object));
        }
        // The objects were gathered from the top, but drawing and hit testing expect the bottom
        // one first. The text pointers are unaffected, since only the owning pointers change
        // places.
        std::ranges::reverse(m_skin.objects);
        return std::move(m_skin);
    }

private:
    std::unique_ptr<PrismGUIObject> MakeNext(Layers& rest)
    {
        // Comes before the look at the name, so a folder with frames is an animation in any case,
        // while one without frames is classified like other layers.
        if (!rest.back().animation.frames.empty())
            return MakeAnimation(rest);

        const ControlKeyword control = ClassifyLayer(rest.back().name);
        if (control.objectClass == ObjectClass::Button)
            return MakeButton(control.id, control.keyword, rest);

        PSDLayerInfo& layer = TakeTop(rest);
        // With the slider taken, rest.size() is its own index: a slider at 4 leaves 4 layers, and
        // its knob is sought from 5 upwards. Those layers have left the span by now, hence the
        // full list. The direction is used without a test, so ClassifyLayer must report a slider
        // only for a name that has one.
        if (control.objectClass == ObjectClass::Slider)
            return std::make_unique<PrismGUISlider>(m_context, control.id, layer,
                                                    *FindSliderDirection(layer.name, control.keyword),
                                                    MakeKnob(m_all.subspan(rest.size() + 1)));
        return control.objectClass == ObjectClass::None ? nullptr : MakeDisplay(control, layer);
    }

    std::unique_ptr<PrismGUIObject> MakeDisplay(const ControlKeyword& control, PSDLayerInfo& layer)
    {
        if (control.objectClass == ObjectClass::Visualisation)
            return std::make_unique<PrismGUIVisualisation>(m_context, layer);
        if (control.objectClass != ObjectClass::Text)
            return std::make_unique<PrismGUIObject>(m_context, control.id, layer);

        auto text = std::make_unique<PrismGUIText>(m_context, control.id, layer);
        m_skin.texts.push_back(text.get());
        return text;
    }

    // From the top: "_over", the button's own layer whatever its name, and "_down". Each may be missing.
    std::unique_ptr<PrismGUIButton> MakeButton(ControlId id, std::wstring_view keyword, Layers& rest) const
    {
        const auto topIs = [&](const wchar_t* look) {
            return !rest.empty() && MatchKeyword(rest.back().name, std::wstring{keyword} + look);
        };
        const auto takePart = [&](const wchar_t* look) {
            return topIs(look)
                       ? std::make_unique<PrismGUIObject>(m_context, id, TakeTop(rest), PrismGUIObject::Role::Part)
                       : nullptr;
        };

        // Set before anything is taken. For "_over" directly above "_down" it stays on the "_over"
        // layer; with a layer between them, it moves to that one.
        PSDLayerInfo* own = &rest.back(); // if it has none of its own: that of a part, which keeps the pixels
        // Parts must be taken in this order, as only the end of the span is ever examined. A layer
        // below "_over" that is not "_down" becomes the button's own, even if it was meant for
        // something else.
        PrismGUIButton::Parts parts{takePart(L"_over")};
        if (!rest.empty() && !topIs(L"_over") && !topIs(L"_down"))
            own = &TakeTop(rest);
        parts.down = takePart(L"_down");
        return std::make_unique<PrismGUIButton>(m_context, id, *own, std::move(parts));
    }

    // From the unbroken run of knob layers right above a slider.
    std::unique_ptr<PrismGUIButton> MakeKnob(Layers above) const
    {
        // The run starts at the layer next to the slider and ends at the first other name.
        // MakeButton then takes from its upper end, and from this local span only, so the main
        // loop loses no layers.
        Layers run{above.begin(), std::ranges::find_if_not(above, [](const PSDLayerInfo& layer) {
                       return MatchKeyword(layer.name, kKnobKeyword);
                   })};
        return run.empty() ? nullptr : MakeButton(ControlId::Knob, kKnobKeyword, run);
    }

    std::unique_ptr<PrismGUIObject> MakeAnimation(Layers& rest)
    {
        PSDLayerInfo& folder = TakeTop(rest);
        auto animation = std::make_unique<PrismGUIAnimation>(m_context, folder);
        for (const int member : folder.animation.frames)
        {
            const ControlKeyword control = ClassifyFrame(m_all[member].name);
            // A text used as a frame is not among the skin's objects, but MakeDisplay still lists
            // it with the texts, so it too is told the time and the track.
            animation->AddFrame(control.id == ControlId::AnimationFrame
                                    ? std::make_unique<PrismGUIAnimationFrame>(*animation, m_all[member])
                                    : MakeDisplay(control, m_all[member]));
        }
        // The frames are the layers right below the folder, so dropping their number skips exactly
        // them: a folder at 6 with frames 5, 4, 3 leaves layers 0 to 2, the group's divider on
        // top.
        rest = rest.first(rest.size() - folder.animation.frames.size());
        return animation;
    }

    PrismContext& m_context;
    Layers m_all;
    BuiltSkin m_skin;
};

} // namespace

// The builder holds a span and indices into the vector, so it must not grow or be reordered while
// this runs.
BuiltSkin BuildObjects(PrismContext& context, std::vector<PSDLayerInfo>& layers)
{
    return SkinBuilder{context, layers}.Build();
}

} // namespace ovra::v4
