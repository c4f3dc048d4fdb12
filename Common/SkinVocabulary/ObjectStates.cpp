/*
 * Copies the visibility, opacity and animation state of marked objects into records and puts them
 * back. Both directions have to agree on how a record finds its object: an empty id means that the
 * index counts, and otherwise the first object with that id is taken. A record with an index
 * therefore fits only while the skin keeps its objects in the same order.
 */
#include "SkinVocabulary/ObjectStates.h"

#include "Base/Numbers.h"
#include "Skin/Document/LayerName.h"
#include "Skin/Objects/GUIAnimation.h"
#include "SkinVocabulary/OptionFlag.h"

namespace ovra {
namespace {

SkinStateRecord CaptureRecord(const GUIObject& object)
{
    SkinStateRecord record;
    record.visible = object.IsVisible();
    record.opacity = object.GetTargetOpacity();
    // An opacity that is nearly 0 is noted as faded out, and ApplyRecord then restores exactly 0.
    record.fadedOut = FloatEquals(record.opacity, 0);
    if (const auto* animation = dynamic_cast<const GUIAnimation*>(&object))
    {
        record.frame = animation->GetCurrentFrame();
        record.paused = animation->IsPaused();
        record.reverse = animation->IsReversed();
    }
    return record;
}

void ApplyRecord(const SkinStateRecord& record, GUIObject& object)
{
    GUIRenderer::ShowObject(object, record.visible, Fade::AtOnce);
    object.SetOpacity(record.fadedOut ? 0 : record.opacity, Fade::AtOnce);

    auto* animation = dynamic_cast<GUIAnimation*>(&object);
    // Here the paused and reversed states are left alone as well. A record of frame 12 is passed
    // over if the animation now has 10 frames.
    if (!animation || record.frame == 0 || record.frame >= animation->GetFrameCount())
        return;
    animation->SetOpacity(0, Fade::AtOnce); // or the frame that it leaves would be seen fading out
    animation->GoToFrame(record.frame);
    animation->OnClick();
    animation->SetOpacity(1, Fade::AtOnce);
    animation->SetShown(true);
    // Set after the jump and the click, so that the recorded states are the ones that remain.
    animation->SetPaused(record.paused);
    animation->SetReversed(record.reverse);
}

GUIObject* ObjectOf(const SkinStateRecord& record, const GUIRenderer& skin)
{
    // The skin may hold fewer objects than when the record was made, so the index is checked
    // first.
    if (record.id.empty())
        return record.index < skin.GetObjects().size() ? skin.GetObjects()[record.index].get() : nullptr;
    const std::vector<GUIObject*> named = skin.FindById(record.id);
    return named.empty() ? nullptr : named.front();
}

} // namespace

SkinState CaptureObjectStates(const GUIRenderer& skin)
{
    SkinState state;
    for (std::uint32_t index = 0; index < skin.GetObjects().size(); ++index)
    {
        const GUIObject& object = *skin.GetObjects()[index];
        if (!object.HasFlag(OptionFlag::SaveState))
            continue;

        SkinStateRecord record = CaptureRecord(object);
        const bool shared = HasKeyword(object.GetName(), L"xfer");
        if (shared)
            record.id = object.GetId().value_or(L"");
        else
            record.index = index;
        // A shared object without an id is left out, since its empty id would make ObjectOf look
        // it up by index.
        if (!shared || !record.id.empty())
            state.push_back(std::move(record));
    }
    return state;
}

void ApplyObjectStates(const SkinState& state, GUIRenderer& skin)
{
    for (const SkinStateRecord& record : state)
    {
        if (GUIObject* object = ObjectOf(record, skin))
            ApplyRecord(record, *object);
    }
}

} // namespace ovra
