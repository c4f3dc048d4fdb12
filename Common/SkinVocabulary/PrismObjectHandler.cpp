#include "SkinVocabulary/PrismObjectHandler.h"

#include "Skin/PlayerValue.h"
#include "SkinVocabulary/OptionKeywords.h"
#include "SkinVocabulary/PrismGUISystem.h"

#include <algorithm>

namespace ovra {
namespace {

constexpr std::pair<OptionFlag, bool IndicatorStates::*> kIndicators[] = {
    {OptionFlag::IndicatePause, &IndicatorStates::paused},
    {OptionFlag::IndicateStop, &IndicatorStates::stopped},
    {OptionFlag::IndicatePlay, &IndicatorStates::playing},
    {OptionFlag::IndicateRandom, &IndicatorStates::random},
    {OptionFlag::IndicateRepeatAll, &IndicatorStates::repeatAll},
    {OptionFlag::IndicateRepeatTrack, &IndicatorStates::repeatTrack},
    {OptionFlag::IndicateRepeatOff, &IndicatorStates::repeatOff},
    {OptionFlag::IndicateCrossfade, &IndicatorStates::crossfade},
    {OptionFlag::IndicateStereo, &IndicatorStates::stereo},
    {OptionFlag::IndicateMono, &IndicatorStates::mono},
    {OptionFlag::IndicateMute, &IndicatorStates::mute},
    {OptionFlag::IndicateWeb, &IndicatorStates::webStream},
    {OptionFlag::IndicateLocal, &IndicatorStates::localFile},
    {OptionFlag::IndicateCd, &IndicatorStates::cdTrack},
    {OptionFlag::IndicateEqualizer, &IndicatorStates::equalizer},
    {OptionFlag::IndicateCompressor, &IndicatorStates::compressor},
};

// Of several on one object, the first here counts.
constexpr std::pair<OptionFlag, PlayerValue> kLevels[] = {
    {OptionFlag::FollowTreble, PlayerValue::Treble},
    {OptionFlag::FollowMid, PlayerValue::Mid},
    {OptionFlag::FollowBass, PlayerValue::Bass},
    {OptionFlag::FollowLeftLevel, PlayerValue::LevelLeft},
    {OptionFlag::FollowRightLevel, PlayerValue::LevelRight},
    {OptionFlag::FollowNetBuffer, PlayerValue::NetBuffer},
};

} // namespace

void PrismObjectHandler::ParseOptions(GUIObject& object)
{
    AddOptionFlags(object);
    m_actions.Parse(object);
    if (object.HasFlag(OptionFlag::SnapRectangle))
        object.SetNeverDrawn();

    // An indicator starts in its right state, without fading there.
    UpdateIndicatorVisibility(object);
    if (object.IsFading())
        object.SetOpacity(object.GetTargetOpacity(), Fade::AtOnce);
}

void PrismObjectHandler::OnObjectUpdate(GUIObject& object) const
{
    UpdateIndicatorVisibility(object);
    UpdateLevelOpacity(object);
}

bool PrismObjectHandler::IsInteractive(const GUIObject& object)
{
    return !object.HasFlag(OptionFlag::PassThrough) && !object.HasFlag(OptionFlag::SnapRectangle);
}

bool PrismObjectHandler::MayShowObject(const GUIObject& object) const
{
    return !object.IsHeldHidden() && IsIndicated(object).value_or(true);
}

// The window's state can veto; of the player's states, one is enough. Most objects follow no state, and this is asked
// of each several times a frame; an indicator is always the object's own flag.
std::optional<bool> PrismObjectHandler::IsIndicated(const GUIObject& object) const
{
    static_assert(IsIndicator(OptionFlag::IndicateActive) && IsIndicator(OptionFlag::IndicateInactive) &&
                  std::ranges::all_of(kIndicators, [](const auto& entry) { return IsIndicator(entry.first); }));
    if (!object.HasOwnFlagBetween(OptionFlag::IndicatePause, OptionFlag::IndicateCompressor))
        return std::nullopt;

    const bool active = m_system.IsWindowActive();
    if (object.HasFlag(active ? OptionFlag::IndicateInactive : OptionFlag::IndicateActive))
        return false;

    std::optional<bool> indicated;
    for (const auto& [flag, state] : kIndicators)
    {
        if (!object.HasFlag(flag))
            continue;
        if (m_system.GetIndicatorStates().*state != object.HasFlag(OptionFlag::Not))
            return true;
        indicated = false;
    }

    if (!indicated && object.HasFlag(active ? OptionFlag::IndicateActive : OptionFlag::IndicateInactive))
        return true;
    return indicated;
}

void PrismObjectHandler::UpdateIndicatorVisibility(GUIObject& object) const
{
    if (object.IsFading() || !object.IsShown())
        return;
    if (const std::optional<bool> indicated = IsIndicated(object))
        object.Show(*indicated);
}

void PrismObjectHandler::UpdateLevelOpacity(GUIObject& object) const
{
    if (object.IsDisabled())
        return;

    const auto* level = std::ranges::find_if(kLevels, [&](const auto& entry) { return object.HasFlag(entry.first); });
    if (level != std::end(kLevels))
        object.SetOpacity(ReadPlayerValue(m_system.GetHost(), level->second), Fade::AtOnce);
}

} // namespace ovra
