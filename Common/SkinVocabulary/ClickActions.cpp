/*
 * Carries out the options of a clicked layer on the objects it names. Parse reads a layer's
 * "modify" text once and files the result under the object's address. Run looks that up at each
 * click and finds the named objects afresh by id. Animations and layers are changed first, then
 * come switching and closing, and last either a skin request or the triggering of other objects.
 * Run can be entered again while it works, so a depth and a run count shared by all objects put an
 * end to such chains.
 */
#include "SkinVocabulary/ClickActions.h"

#include "Base/Numbers.h"
#include "Base/Path.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "Skin/Document/LayerName.h"
#include "SkinVocabulary/PrismGUISystem.h"

namespace ovra {
namespace {

// The depth alone would not be enough: with ten targets at each level, 16 levels could still
// branch into an enormous number of runs. The second limit caps the total.
constexpr int kMaxDepth = 16;
constexpr int kMaxRunsInChain = 1000;

// Gives an opacity from 0 to 1 for a value from 0 to 255, so 128 becomes about 0.5 and 300 is cut
// to 255, which is 1. The longer keyword is read only when the short one is absent.
std::optional<float> ReadFadeTo(std::wstring_view layerName)
{
    std::optional<std::wstring> text = GetKeywordText(layerName, L"aclafadeto");
    if (!text)
        text = GetKeywordText(layerName, L"action_layer_fadeto");
    if (!text)
        return std::nullopt;
    return static_cast<float>(std::clamp(ParseInt(*text), 0, 255)) / 255;
}

// An animation that has run to its end starts again from there.
void TurnRound(GUIAnimation& animation)
{
    animation.SetReversed(!animation.IsReversed());
    const int last = animation.GetFrameCount() - 1;
    // The direction has already turned here, so this tests for the end of the new way. Of 10
    // frames, an animation now reversed at frame 0 would have nowhere left to go and jumps to
    // frame 9.
    if (animation.GetCurrentFrame() == (animation.IsReversed() ? 0 : last))
        animation.GoToFrame(animation.IsReversed() ? last : 0);
}

// Several options can apply to one click, and the order settles conflicts: stop comes after play
// and so wins over it. The reset is last, and for a timed PrismGUIAnimation it also puts back the
// paused state that its own options ask for.
void ModifyAnimation(const GUIObject& clicked, GUIAnimation& animation)
{
    if (clicked.HasFlag(OptionFlag::AnimationPlay))
        animation.SetPaused(false);
    if (clicked.HasFlag(OptionFlag::AnimationForward))
        animation.SetReversed(false);
    if (clicked.HasFlag(OptionFlag::AnimationReverse))
        animation.SetReversed(true);
    if (clicked.HasFlag(OptionFlag::AnimationSwitch))
        TurnRound(animation);
    if (clicked.HasFlag(OptionFlag::AnimationStop))
        animation.SetPaused(true);
    if (clicked.HasFlag(OptionFlag::AnimationReset))
        animation.ApplyNextFrame();
}

void ShowLayer(GUIObject& layer, Fade fade)
{
    layer.SetOpacity(1, fade);
    layer.SetShown(true);
}

void HideLayer(GUIObject& layer, Fade fade)
{
    layer.SetOpacity(0, fade);
    layer.SetDisabled(true);
}

// The clicked object says what to do, but whether it happens without a fade is read from the
// target. A fade-to option without a value in the name changes nothing.
void ModifyLayer(const GUIObject& clicked, GUIObject& layer, std::optional<float> fadeTo)
{
    if (clicked.HasFlag(OptionFlag::LayerHide))
        HideLayer(layer, layer.HasFlag(OptionFlag::NoFadeOut) ? Fade::AtOnce : Fade::Gradually);
    if (clicked.HasFlag(OptionFlag::LayerShow))
        ShowLayer(layer, layer.HasFlag(OptionFlag::NoFadeIn) ? Fade::AtOnce : Fade::Gradually);
    if (clicked.HasFlag(OptionFlag::LayerFadeTo) && fadeTo)
        layer.SetOpacity(*fadeTo, Fade::Gradually);
}

// Layer switching and triggering are missing from the list because Run handles them separately.
bool ModifiesTargets(const GUIObject& object)
{
    using enum OptionFlag;
    return std::ranges::any_of(std::initializer_list<OptionFlag>{AnimationPlay, AnimationStop, AnimationForward,
                                                                 AnimationReverse, AnimationSwitch, AnimationReset,
                                                                 LayerHide, LayerShow, LayerFadeTo},
                               [&](OptionFlag flag) { return object.HasFlag(flag); });
}

} // namespace

std::optional<std::wstring> GetSkinNameFromLayer(std::wstring_view layerName, std::wstring_view keyword)
{
    const std::optional<std::wstring> text = GetKeywordText(layerName, keyword);
    if (!text)
        return std::nullopt;

    // The name is a view into `text`, so it is copied into a string of its own before `text` goes
    // away.
    const std::wstring_view name = HasExtension(*text, L".psd") ? WithoutExtension(*text) : *text;
    if (IsEscapingPath(name))
        return std::nullopt;
    return std::wstring{name};
}

void ClickActions::Parse(const GUIObject& object)
{
    const std::wstring& name = object.GetName();
    if (const std::optional<std::wstring> text = GetKeywordText(name, L"modify"))
    {
        // The key is a bare pointer, so Clear must run before the objects are replaced, or a new
        // object at an old address would inherit the entry. Switching needs at least two ids,
        // hence the test for a comma.
        m_modifications[&object] = {.ids = Split(*text, L","),
                                    .skinName = GetSkinNameFromLayer(name, L"modify"),
                                    .fadeTo = ReadFadeTo(name),
                                    .canSwitch = text->find(L',') != std::wstring::npos};
    }
}

bool ClickActions::Run(const GUIObject& object)
{
    // An outermost click starts the count at 1. The count does not go down when a nested run
    // returns, unlike the depth, so it adds up the whole chain.
    m_runsInChain = m_depth == 0 ? 1 : m_runsInChain + 1;
    if (m_depth == kMaxDepth || m_runsInChain > kMaxRunsInChain)
        return false;

    // An object without a "modify" text still runs, since options such as closing need no targets.
    Modification none;
    const auto found = m_modifications.find(&object);
    ++m_depth;
    const bool used = Run(object, found != m_modifications.end() ? found->second : none);
    --m_depth;
    return used;
}

bool ClickActions::Run(const GUIObject& object, Modification& modification)
{
    bool used = false;
    if (ModifiesTargets(object))
    {
        for (GUIObject* target : FindTargets(modification))
        {
            if (auto* animation = dynamic_cast<GUIAnimation*>(target))
            {
                ModifyAnimation(object, *animation);
                // Only a changed animation uses up the click here. Changing the opacity of plain
                // layers leaves `used` as it was.
                used = true;
            }
            ModifyLayer(object, *target, modification.fadeTo);
        }
    }

    // The option alone counts as use, even if its action then cannot be carried out. That is why
    // this call stands before the other condition in each test below.
    const auto uses = [&](OptionFlag action) {
        used = used || object.HasFlag(action);
        return object.HasFlag(action);
    };
    if (uses(OptionFlag::LayerSwitch) && modification.canSwitch)
        SwitchLayers(modification);
    if (uses(OptionFlag::AppClose))
        m_system.GetHost().Send(msg::kKill);

    if (uses(OptionFlag::LoadInterface) && modification.skinName)
    {
        RequestSkin(object, *modification.skinName);
    }
    else if (uses(OptionFlag::ObjectTrigger))
    {
        for (GUIObject* target : FindTargets(modification))
            target->Trigger(0);
    }
    return used;
}

std::vector<GUIObject*> ClickActions::FindTargets(const Modification& modification) const
{
    std::vector<GUIObject*> targets;
    for (const std::wstring& id : modification.ids)
        std::ranges::copy(m_system.FindById(id), std::back_inserter(targets));
    return targets;
}

void ClickActions::SwitchLayers(Modification& modification) const
{
    // Position 0 counts as the layer shown at the start, so for "a,b,c" the first click shows b,
    // the next c, and the one after wraps round to a.
    if (++modification.switchPosition >= modification.ids.size())
        modification.switchPosition = 0;

    for (std::size_t position = 0; position < modification.ids.size(); ++position)
    {
        for (GUIObject* layer : m_system.FindById(modification.ids[position]))
        {
            if (position == modification.switchPosition)
                ShowLayer(*layer, Fade::Gradually);
            else
                HideLayer(*layer, Fade::Gradually);
        }
    }
}

void ClickActions::RequestSkin(const GUIObject& object, std::wstring_view skinName) const
{
    const auto& deliver = m_system.GetHooks().componentMessage;
    // Without a receiver the request is dropped, though Run has already counted the click as used.
    if (!deliver)
        return;

    namespace open = msg::OpenInterface;
    PathText fileName{skinName};
    bool fade = false;
    bool dontReposition = object.HasFlag(OptionFlag::DontReposition);
    ComponentMessage message{kToComponents, open::kAction, open::kFileName(fileName), open::kFade(fade),
                             open::kDontReposition(dontReposition)};
    deliver(message);
}

} // namespace ovra
