/*
 * Looks for keywords in a layer's name and sets the matching flags on its object. Tables pair each
 * flag with one or two spellings, and AddOptionFlags picks the tables that suit the kind of
 * object. Flags are only added, never cleared, so the order of rows within a table does not
 * matter. The default anchors come last because they depend on flags that the general table has
 * set.
 */
#include "SkinVocabulary/OptionKeywords.h"

#include "Skin/Document/LayerName.h"
#include "SkinVocabulary/ControlId.h"
#include "SkinVocabulary/OptionFlag.h"

namespace ovra {
namespace {

using enum OptionFlag;

struct Option
{
    OptionFlag flag;
    std::wstring_view keyword;
    // Empty when there is only one spelling, which AddFlags tests before it looks for the keyword.
    std::wstring_view otherKeyword = {};
};

// Checked for each object. A keyword may stand in several rows: "nofade" sets both NoFadeIn and
// NoFadeOut.
constexpr Option kOptions[] = {
    {SnapRectangle, L"snaprectangle"},
    {AnchorTopLeft, L"anchortl"},
    {AnchorTopRight, L"anchortr"},
    {AnchorBottomLeft, L"anchorbl"},
    {AnchorBottomRight, L"anchorbr"},
    {Tile, L"tile"},
    {PassThrough, L"passthrough"},

    {AnimationPlay, L"action_anim_play", L"acanplay"},
    {AnimationStop, L"action_anim_stop", L"acanstop"},
    {AnimationForward, L"action_anim_forward", L"acanfwd"},
    {AnimationReverse, L"action_anim_reverse", L"acanrev"},
    {AnimationSwitch, L"action_anim_switch", L"acanswch"},
    {AnimationReset, L"action_anim_reset", L"acanrset"},
    {AppClose, L"action_app_close", L"acapclse"},
    {LoadInterface, L"action_load_interface", L"acloint"},
    {LayerHide, L"action_layer_hide", L"aclahide"},
    {LayerShow, L"action_layer_show", L"aclashow"},
    {LayerSwitch, L"action_layer_switch", L"aclaswch"},
    {ObjectTrigger, L"action_object_trigger", L"acobtrig"},
    {LayerFadeTo, L"action_layer_fadeto", L"aclafadeto"},

    {Animation, L"animation"},
    {Paused, L"paused"},
    {Moveable, L"moveable"},
    {DontReposition, L"dontreposition"},
    {FadeBetween, L"fadebetween"},
    {FadeIn, L"fadein"},
    {FadeOut, L"fadeout"},
    {Tooltip, L"tooltip", L"tt"},
    {TriggerOnSongChange, L"triggeron_songchange", L"trigonsc"},
    {SnapValue, L"snapvalue"},
    {ReadOnly, L"readonly"},
    {NoFadeIn, L"nofadein", L"nofade"},
    {NoFadeOut, L"nofadeout", L"nofade"},
    {SaveState, L"save_state", L"svst"},

    {FollowLeftLevel, L"trans_volumel"},
    {FollowRightLevel, L"trans_volumer"},
    {FollowBass, L"trans_volumeb"},
    {FollowMid, L"trans_volumem"},
    {FollowTreble, L"trans_volumet"},
    {FollowNetBuffer, L"trans_netbuffer"},
};

// Kept apart from the general options so that state layers can skip the whole group, with "not"
// among it.
constexpr Option kIndicatorOptions[] = {
    {IndicatePause, L"indi_pause"},
    {IndicateStop, L"indi_stop"},
    {IndicatePlay, L"indi_play"},
    {IndicateRandom, L"indi_random"},
    {IndicateRepeatAll, L"indi_repeat", L"indi_repeatall"},
    {IndicateRepeatTrack, L"indi_repeattrack", L"indi_repeattrk"},
    {IndicateRepeatOff, L"indi_repeatoff"},
    {IndicateCrossfade, L"indi_crossfade", L"indi_cfade"},
    {IndicateStereo, L"indi_stereo"},
    {IndicateMono, L"indi_mono"},
    {IndicateActive, L"indi_active"},
    {IndicateInactive, L"indi_inactive"},
    {IndicateMute, L"indi_mute"},
    {IndicateWeb, L"indi_web"},
    {IndicateLocal, L"indi_local"},
    {IndicateCd, L"indi_cd"},
    {IndicateEqualizer, L"indi_equalizer"},
    {IndicateCompressor, L"indi_eqcompressor"},
    {Not, L"not"},
};

// These are everyday words, so they are looked for only in track texts. A "title" in the name of
// another kind of object sets nothing from this table.
constexpr Option kTrackFields[] = {
    {Title, L"title"}, {Artist, L"artist"},   {Album, L"album"},   {Year, L"year"},
    {Genre, L"genre"}, {Comment, L"comment"}, {Number, L"number"},
};

// Looked for only in time texts. One that gets none of Elapsed, Remaining, Total and Clock
// switches the time mode when clicked, as PrismGUIText::SwitchesTimeMode decides.
constexpr Option kTimeFields[] = {
    {Elapsed, L"elapsed"},       {Remaining, L"remaining"},         {Total, L"total"},
    {Clock, L"clock"},           {NoMinutesOrSeconds, L"nominsec"}, {NoSeconds, L"nosec"},
    {NoTimeMarker, L"nomarker"}, {Force24Hours, L"force24"},
};

void AddFlags(GUIObject& object, std::span<const Option> options)
{
    for (const auto& [flag, keyword, otherKeyword] : options)
    {
        // The search goes on after a match, so one name can collect several flags, such as both
        // Title and Artist.
        if (HasKeyword(object.GetName(), keyword) ||
            (!otherKeyword.empty() && HasKeyword(object.GetName(), otherKeyword)))
            object.AddFlag(flag);
    }
}

// The list and the snap rectangle grow with the window unless the skin says otherwise.
void AddDefaultAnchors(GUIObject& object)
{
    // Tile counts as a layout choice too, so a list marked only "tile" gets no default anchors.
    static constexpr OptionFlag kLayout[] = {AnchorTopLeft, AnchorTopRight, AnchorBottomLeft, AnchorBottomRight, Tile};
    const bool stretches = object.HasFlag(SnapRectangle) || HasKeyword(object.GetName(), L"pl_list");
    if (!stretches || std::ranges::any_of(kLayout, [&](OptionFlag flag) { return object.HasFlag(flag); }))
        return;

    // Sets all five, which includes Tile. A name with "snaprectangle" and no layout keyword ends
    // up anchored at the four corners and tiled, while one that also has "anchortl" keeps that
    // single anchor.
    for (const OptionFlag flag : kLayout)
        object.AddFlag(flag);
}

} // namespace

void AddOptionFlags(GUIObject& object)
{
    AddFlags(object, kOptions);

    // A button's over and down looks come and go with the button.
    if (!object.IsStateLayer())
        AddFlags(object, kIndicatorOptions);

    if (object.GetControlId() == ControlId::Track)
        AddFlags(object, kTrackFields);
    else if (object.GetControlId() == ControlId::Time)
        AddFlags(object, kTimeFields);

    // Has to follow the general table, or SnapRectangle and the skin's own anchors would not be
    // set yet and would be overlooked.
    AddDefaultAnchors(object);
}

} // namespace ovra
