#include "Prism/Engine/Vocabulary.h"

#include "Prism/Engine/LayerOptions.h"

#include <algorithm>
#include <span>

namespace ovra::v4 {
namespace {

// The first that matches decides, in this table and then in the next.
constexpr ControlKeyword kControls[] = {
    {L"close", ObjectClass::Button, ControlId::Close},
    {L"minimize", ObjectClass::Button, ControlId::Minimize},
    {L"play", ObjectClass::Button, ControlId::Play},
    {L"pause", ObjectClass::Button, ControlId::Pause},
    {L"stop", ObjectClass::Button, ControlId::Stop},
    {L"next", ObjectClass::Button, ControlId::Next},
    {L"previous", ObjectClass::Button, ControlId::Previous},
    {L"random", ObjectClass::Button, ControlId::Random},
    {L"repeat", ObjectClass::Button, ControlId::Repeat},
    {L"volume_increase", ObjectClass::Button, ControlId::VolumeIncrease},
    {L"volume_decrease", ObjectClass::Button, ControlId::VolumeDecrease},
    {L"volinc", ObjectClass::Button, ControlId::VolumeIncrease},
    {L"voldec", ObjectClass::Button, ControlId::VolumeDecrease},
    {L"balance_right", ObjectClass::Button, ControlId::BalanceRight},
    {L"balance_left", ObjectClass::Button, ControlId::BalanceLeft},
    {L"balrgt", ObjectClass::Button, ControlId::BalanceRight},
    {L"ballft", ObjectClass::Button, ControlId::BalanceLeft},
    {L"progress_forward", ObjectClass::Button, ControlId::ProgressForward},
    {L"progress_rewind", ObjectClass::Button, ControlId::ProgressRewind},
    {L"prgfwd", ObjectClass::Button, ControlId::ProgressForward},
    {L"prgrew", ObjectClass::Button, ControlId::ProgressRewind},
    {L"mute", ObjectClass::Button, ControlId::Mute},
    {L"menu", ObjectClass::Button, ControlId::Menu},
    {L"open", ObjectClass::Button, ControlId::Open},
    {L"playlist", ObjectClass::Button, ControlId::Playlist},
    {L"library", ObjectClass::Button, ControlId::Library},
    {L"equalizer", ObjectClass::Button, ControlId::Equalizer},
    {L"viswindow", ObjectClass::Button, ControlId::VisWindow},
    {L"loadinterface", ObjectClass::Button, ControlId::LoadInterface},
    {L"button", ObjectClass::Button, ControlId::Button},
    {L"volume", ObjectClass::Slider, ControlId::Volume},
    {L"lvumeter", ObjectClass::Slider, ControlId::LeftMeter},
    {L"rvumeter", ObjectClass::Slider, ControlId::RightMeter},
    {L"balance", ObjectClass::Slider, ControlId::Balance},
    {L"progress", ObjectClass::Slider, ControlId::Progress},
    {L"netbuffer", ObjectClass::Slider, ControlId::NetBuffer},
    {L"vumeterbass", ObjectClass::Slider, ControlId::BassMeter},
    {L"vumetermid", ObjectClass::Slider, ControlId::MidMeter},
    {L"vumetertreble", ObjectClass::Slider, ControlId::TrebleMeter},
};

constexpr ControlKeyword kDisplays[] = {
    {L"time", ObjectClass::Text, ControlId::Time},
    {L"track", ObjectClass::Text, ControlId::Track},
    {L"frequency", ObjectClass::Text, ControlId::Frequency},
    {L"bitrate", ObjectClass::Text, ControlId::Bitrate},
    {L"visualisation", ObjectClass::Visualisation, ControlId::Visualisation},
    {L"visualization", ObjectClass::Visualisation, ControlId::Visualisation},
    {L"snaprectangle", ObjectClass::Plain, ControlId::SnapRectangle},
    {L"trans_volumel", ObjectClass::Plain, ControlId::TransLeft},
    {L"trans_volumer", ObjectClass::Plain, ControlId::TransRight},
    {L"trans_volumeb", ObjectClass::Plain, ControlId::TransBass},
    {L"trans_volumem", ObjectClass::Plain, ControlId::TransMid},
    {L"trans_volumet", ObjectClass::Plain, ControlId::TransTreble},
    {L"trans_netbuffer", ObjectClass::Plain, ControlId::TransNetBuffer},
};

constexpr std::wstring_view kWithoutObject[] = {kKnobKeyword, L"</Layer group>", L"</Layer set>"};

struct OptionKeyword
{
    OptionFlag flag;
    std::wstring_view keyword;
    std::wstring_view shortForm = {};
};

constexpr OptionKeyword kOptions[] = {
    {OptionFlag::SnapRectangle, L"snaprectangle"},
    {OptionFlag::PassThrough, L"passthrough"},
    {OptionFlag::AnimPlay, L"action_anim_play", L"acanplay"},
    {OptionFlag::AnimStop, L"action_anim_stop", L"acanstop"},
    {OptionFlag::AnimForward, L"action_anim_forward", L"acanfwd"},
    {OptionFlag::AnimReverse, L"action_anim_reverse", L"acanrev"},
    {OptionFlag::AnimSwitch, L"action_anim_switch", L"acanswch"},
    {OptionFlag::AnimReset, L"action_anim_reset", L"acanrset"},
    {OptionFlag::AppClose, L"action_app_close", L"acapclse"},
    {OptionFlag::LoadInterface, L"action_load_interface", L"acloint"},
    {OptionFlag::LayerHide, L"action_layer_hide", L"aclahide"},
    {OptionFlag::LayerShow, L"action_layer_show", L"aclashow"},
    {OptionFlag::LayerSwitch, L"action_layer_switch", L"aclaswch"},
    {OptionFlag::ObjectTrigger, L"action_object_trigger", L"acobtrig"},
    {OptionFlag::Animation, L"animation"},
    {OptionFlag::Paused, L"paused"},
    {OptionFlag::Moveable, L"moveable"},
    {OptionFlag::DontReposition, L"dontreposition"},
    {OptionFlag::FadeBetween, L"fadebetween"},
    {OptionFlag::FadeIn, L"fadein"},
    {OptionFlag::FadeOut, L"fadeout"},
    {OptionFlag::Tooltip, L"tooltip", L"tt"},
    {OptionFlag::TriggerOnSongChange, L"triggeron_songchange", L"trigonsc"},
    {OptionFlag::IndiPause, L"indi_pause"},
    {OptionFlag::IndiStop, L"indi_stop"},
    {OptionFlag::IndiPlay, L"indi_play"},
    {OptionFlag::IndiRandom, L"indi_random"},
    {OptionFlag::IndiRepeat, L"indi_repeat"},
    {OptionFlag::IndiStereo, L"indi_stereo"},
    {OptionFlag::IndiMono, L"indi_mono"},
    {OptionFlag::IndiActive, L"indi_active"},
    {OptionFlag::IndiInactive, L"indi_inactive"},
    {OptionFlag::IndiMute, L"indi_mute"},
    {OptionFlag::IndiWeb, L"indi_web"},
    {OptionFlag::IndiLocal, L"indi_local"},
    {OptionFlag::IndiCd, L"indi_cd"},
    {OptionFlag::IndiEqualizer, L"indi_equalizer"},
    {OptionFlag::SaveState, L"save_state", L"svst"},
};

std::optional<ControlKeyword> FindIn(std::span<const ControlKeyword> table, std::wstring_view name)
{
    const auto found = std::ranges::find_if(table, [name](const ControlKeyword& row) {
        return row.objectClass == ObjectClass::Slider ? FindSliderDirection(name, row.keyword).has_value()
                                                      : MatchKeyword(name, row.keyword);
    });
    return found == table.end() ? std::nullopt : std::optional{*found};
}

} // namespace

ControlKeyword ClassifyLayer(std::wstring_view name)
{
    if (const auto control = FindIn(kControls, name))
        return *control;
    if (const auto display = FindIn(kDisplays, name))
        return *display;
    if (std::ranges::any_of(kWithoutObject, [name](std::wstring_view word) { return MatchKeyword(name, word); }))
        return {{}, ObjectClass::None, ControlId::Plain};

    const bool indicates = std::ranges::any_of(kOptions, [name](const OptionKeyword& option) {
        return IsIndicatorFlag(option.flag) && MatchKeyword(name, option.keyword);
    });
    return {{}, ObjectClass::Plain, indicates ? ControlId::Indicator : ControlId::Plain};
}

ControlKeyword ClassifyFrame(std::wstring_view name)
{
    return FindIn(kDisplays, name).value_or(ControlKeyword{{}, ObjectClass::Plain, ControlId::AnimationFrame});
}

std::optional<SliderDirection> FindSliderDirection(std::wstring_view name, std::wstring_view keyword)
{
    static constexpr std::pair<const wchar_t*, SliderDirection> kSuffixes[] = {
        {L"rl", {.vertical = false, .mirrored = true}},
        {L"lr", {.vertical = false, .mirrored = false}},
        {L"bt", {.vertical = true, .mirrored = true}},
        {L"tb", {.vertical = true, .mirrored = false}},
    };
    for (const auto& [suffix, direction] : kSuffixes)
    {
        if (MatchKeyword(name, std::wstring{keyword} + suffix))
            return direction;
    }
    return std::nullopt;
}

OptionFlags OptionFlags::Parse(std::wstring_view name, bool withIndicators)
{
    OptionFlags flags;
    for (const auto& [flag, keyword, shortForm] : kOptions)
    {
        const bool named = MatchKeyword(name, keyword) || (!shortForm.empty() && MatchKeyword(name, shortForm));
        if (named && (withIndicators || !IsIndicatorFlag(flag)))
            flags.Add(flag);
    }
    return flags;
}

} // namespace ovra::v4
