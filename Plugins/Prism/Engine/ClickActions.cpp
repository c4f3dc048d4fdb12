/*
 * Carries out what a clicked object's options ask for. Its "modify" list is resolved to objects,
 * which are then animated, shown, hidden, switched or triggered; the same text can instead name a
 * skin to load. A changed animation frame is clicked in its turn and can lead back here, so the
 * context holds a depth and a count that bound the whole chain.
 */
#include "Prism/Engine/ClickActions.h"

#include "Base/Text.h"
#include "Prism/Engine/ButtonCommands.h"
#include "Prism/Engine/LayerOptions.h"
#include "Prism/Engine/Objects/PrismGUIAnimation.h"
#include "Prism/Framework/HostWords.h"

namespace ovra::v4 {
namespace {

// Frames can start each other without end.
constexpr int kMaxActionDepth = 16;
// The depth alone would not be enough: if every run started two more, 16 levels would make 65535
// runs.
constexpr int kMaxActionsOfOneClick = 1000;

using Ids = std::vector<std::wstring>;

// The rows are applied from top to bottom, so a reset comes after a change of direction and starts
// from the end that the new direction gives.
constexpr std::pair<OptionFlag, void (*)(PrismGUIAnimation&)> kAnimationActions[] = {
    {OptionFlag::AnimPlay, [](PrismGUIAnimation& target) { target.SetPaused(false); }},
    {OptionFlag::AnimForward, [](PrismGUIAnimation& target) { target.SetReverse(false); }},
    {OptionFlag::AnimReverse, [](PrismGUIAnimation& target) { target.SetReverse(true); }},
    {OptionFlag::AnimSwitch, [](PrismGUIAnimation& target) { target.SwitchDirection(); }},
    {OptionFlag::AnimStop, [](PrismGUIAnimation& target) { target.SetPaused(true); }},
    {OptionFlag::AnimReset, [](PrismGUIAnimation& target) { target.Restart(); }},
};

// The result follows the order of the ids, then that of the objects. An object with two of the ids
// is found twice and acted on twice.
std::vector<PrismGUIObject*> FindObjectsById(const PrismContext& context, std::span<const std::wstring> ids)
{
    std::vector<PrismGUIObject*> found;
    for (const std::wstring& id : ids)
    {
        for (const auto& object : context.objects)
        {
            if (object->HasId(id))
                found.push_back(object.get());
        }
    }
    return found;
}

bool Modify(const PrismGUIObject& source, PrismGUIObject& target)
{
    bool animated = false;
    for (const auto& [flag, act] : kAnimationActions)
    {
        // Targets that are not animations pass over these flags, and do not make the click count
        // as used.
        if (auto* animation = source.HasFlag(flag) ? dynamic_cast<PrismGUIAnimation*>(&target) : nullptr)
        {
            act(*animation);
            animated = true;
        }
    }
    if (source.HasFlag(OptionFlag::LayerHide))
        target.Disappear();
    // Showing comes after hiding, so with both options the target ends up appearing.
    if (source.HasFlag(OptionFlag::LayerShow))
        target.Appear(Fade::Gradually);
    return animated;
}

void SwitchLayers(PrismGUIObject& source, const Ids& ids)
{
    const std::size_t chosen = source.AdvanceSwitch(ids.size());
    for (std::size_t index = 0; index < ids.size(); ++index)
    {
        // One id is looked up at a time, to keep its index comparable with the chosen one. With
        // "modify(a,b,c)" and 1 chosen, the objects of b appear and those of a and c disappear.
        for (PrismGUIObject* target : FindObjectsById(source.GetContext(), {&ids[index], 1}))
        {
            if (index == chosen)
                target->Appear(Fade::Gradually);
            else
                target->Disappear();
        }
    }
}

bool Run(PrismGUIObject& source)
{
    PrismContext& context = source.GetContext();
    const Ids ids = Split(ParseTextOption(L"modify", source.GetName()).value_or(L""), L",");
    const std::vector<PrismGUIObject*> targets = FindObjectsById(context, ids);

    bool used = false;
    // Asking for a flag also records the click as used. A switch with a single id therefore
    // counts, although there is nothing to switch.
    const auto asks = [&](OptionFlag flag) {
        used |= source.HasFlag(flag);
        return source.HasFlag(flag);
    };
    for (PrismGUIObject* target : targets)
        used |= Modify(source, *target);
    if (asks(OptionFlag::LayerSwitch) && ids.size() > 1)
        SwitchLayers(source, ids);
    if (asks(OptionFlag::AppClose))
        context.host.Send(word::kKill);
    // Once a skin has been asked for, the triggers below are left out. Without a name in "modify",
    // the run goes on.
    if (asks(OptionFlag::LoadInterface) && RequestSkinNamedBy(source, L"modify"))
        return true;
    if (asks(OptionFlag::ObjectTrigger))
    {
        for (PrismGUIObject* target : targets)
            target->Trigger(0);
    }
    return used;
}

} // namespace

bool RunClickActions(PrismGUIObject& source)
{
    PrismContext& context = source.GetContext();
    // Only the outermost click resets the count; nested runs add to it, while the depth falls
    // again as each one returns.
    if (context.actionDepth == 0)
        context.actionCount = 0;
    if (context.actionDepth == kMaxActionDepth || context.actionCount == kMaxActionsOfOneClick)
        return false;

    ++context.actionCount;
    ++context.actionDepth;
    const bool used = Run(source);
    --context.actionDepth;
    return used;
}

} // namespace ovra::v4
