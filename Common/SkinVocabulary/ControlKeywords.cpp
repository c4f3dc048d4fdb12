/*
 * Decides from a layer's name which control it becomes. The lookups walk one ordered table and
 * take the first entry that matches, so moving an entry can change what existing skins mean. A
 * slider entry matches only with a direction joined to its keyword, while the others need the
 * keyword alone. The entry does not hold the direction, so ParseDirection reads it from the name
 * again. A name without a control keyword goes to GetPlainControlId, which tells indicators from
 * plain layers.
 */
#include "SkinVocabulary/ControlKeywords.h"

#include "Skin/Document/LayerName.h"

#include <algorithm>

namespace ovra {
namespace {

using enum ControlId;

// This and the next three helpers tie a keyword to its class, so the table below writes out the
// class only for the few entries that have a special one.
constexpr ControlKeyword AsButton(std::wstring_view keyword, ControlId controlId)
{
    return {keyword, controlId, ControlClass::Button};
}

constexpr ControlKeyword AsSlider(std::wstring_view keyword, ControlId controlId)
{
    return {keyword, controlId, ControlClass::Slider};
}

constexpr ControlKeyword AsText(std::wstring_view keyword, ControlId controlId)
{
    return {keyword, controlId, ControlClass::Text};
}

constexpr ControlKeyword AsObject(std::wstring_view keyword, ControlId controlId)
{
    return {keyword, controlId, ControlClass::Object};
}

// The order is part of the skin format.
constexpr ControlKeyword kKeywords[] = {
    AsButton(L"close", Close),
    AsButton(L"minimize", Minimize),
    AsButton(L"play", Play),
    AsButton(L"pause", Pause),
    AsButton(L"stop", Stop),
    AsButton(L"next", Next),
    AsButton(L"previous", Previous),
    AsButton(L"random", Random),
    AsButton(L"repeat", Repeat),
    AsButton(L"crossfade", Crossfade),
    AsButton(L"cfade", Crossfade),
    AsButton(L"volume_increase", VolumeIncrease),
    AsButton(L"volume_decrease", VolumeDecrease),
    AsButton(L"volinc", VolumeIncrease),
    AsButton(L"voldec", VolumeDecrease),
    AsButton(L"balance_right", BalanceRight),
    AsButton(L"balance_left", BalanceLeft),
    AsButton(L"balrgt", BalanceRight),
    AsButton(L"ballft", BalanceLeft),
    AsButton(L"progress_forward", ProgressForward),
    AsButton(L"progress_rewind", ProgressRewind),
    AsButton(L"prgfwd", ProgressForward),
    AsButton(L"prgrew", ProgressRewind),
    AsButton(L"mute", Mute),
    AsButton(L"menu", Menu),
    AsButton(L"open", Open),
    AsButton(L"playlist", Playlist),
    AsButton(L"library", Library),
    AsButton(L"equalizer", Equalizer),
    AsButton(L"viswindow", VisWindow),
    AsButton(L"loadinterface", LoadInterface),
    AsButton(L"button", Button),
    AsButton(L"clearsearch", ClearSearch),
    AsButton(L"pl_menu", PlaylistMenu),
    AsButton(L"pl_file_menu", PlaylistFileMenu),
    AsButton(L"pl_edit_menu", PlaylistEditMenu),
    AsButton(L"pl_view_menu", PlaylistViewMenu),
    AsButton(L"pl_add_menu", PlaylistAddMenu),
    AsButton(L"pl_remove_menu", PlaylistRemoveMenu),
    AsButton(L"pl_control_menu", PlaylistControlMenu),
    AsButton(L"eqactive", EqualizerActive),
    AsButton(L"eqcompressor", EqualizerCompressor),

    AsSlider(L"volume", Volume),
    AsSlider(L"lvumeter", LeftMeter),
    AsSlider(L"rvumeter", RightMeter),
    AsSlider(L"balance", Balance),
    AsSlider(L"progress", Progress),
    AsSlider(L"netbuffer", NetBuffer),
    AsSlider(L"vumeterbass", BassMeter),
    AsSlider(L"vumetermid", MidMeter),
    AsSlider(L"vumetertreble", TrebleMeter),
    AsSlider(L"pl_scroll", PlaylistScroll),
    AsSlider(L"animframe", AnimationFrameSlider),
    AsSlider(L"trans", Transparency),
    AsSlider(L"eq32hz", Eq32Hz),
    AsSlider(L"eq64hz", Eq64Hz),
    AsSlider(L"eq128hz", Eq128Hz),
    AsSlider(L"eq256hz", Eq256Hz),
    AsSlider(L"eq512hz", Eq512Hz),
    AsSlider(L"eq1khz", Eq1kHz),
    AsSlider(L"eq2khz", Eq2kHz),
    AsSlider(L"eq4khz", Eq4kHz),
    AsSlider(L"eq8khz", Eq8kHz),
    AsSlider(L"eq16khz", Eq16kHz),

    AsText(L"time", Time),
    AsText(L"track", Track),
    AsText(L"frequency", Frequency),
    AsText(L"bitrate", Bitrate),
    AsText(L"window_title", WindowTitle),
    AsText(L"pl_info", PlaylistInfo),

    {L"visualisation", Visualisation, ControlClass::Visualisation},
    {L"visualization", Visualisation, ControlClass::Visualisation},
    {L"albumart", AlbumArt, ControlClass::AlbumArt},

    AsObject(L"snaprectangle", SnapRectangle),
    AsObject(L"bordertl", BorderTopLeft),
    AsObject(L"bordertr", BorderTopRight),
    AsObject(L"borderbl", BorderBottomLeft),
    AsObject(L"borderbr", BorderBottomRight),
    AsObject(L"borderl", BorderLeft),
    AsObject(L"borderr", BorderRight),
    AsObject(L"bordert", BorderTop),
    AsObject(L"borderb", BorderBottom),
    AsObject(L"borderbk", BorderBackground),
    AsObject(L"edgel", EdgeLeft),
    AsObject(L"edger", EdgeRight),
    AsObject(L"edget", EdgeTop),
    AsObject(L"edgeb", EdgeBottom),

    {L"pl_list", Canvas, ControlClass::Canvas},
    {L"pl_search", Canvas, ControlClass::Canvas},
};

// The filter goes by id, so both spellings of the visualisation keyword pass. No slider may be
// added here without more work, because FindFrameKeyword does not look for a direction.
constexpr ControlId kFrameControls[] = {Time, Track, Frequency, Bitrate, Visualisation, AlbumArt, SnapRectangle};

// Of several, the first here counts.
constexpr std::pair<std::wstring_view, SliderDirection> kDirections[] = {
    {L"rl", SliderDirection::RightToLeft},
    {L"lr", SliderDirection::LeftToRight},
    {L"bt", SliderDirection::BottomToTop},
    {L"tb", SliderDirection::TopToBottom},
};

// Each of these leads to the same id, so their order has no effect, unlike that of the table
// above.
constexpr std::wstring_view kIndicatorKeywords[] = {
    L"indi_pause",     L"indi_stop",        L"indi_play",   L"indi_random", L"indi_repeat",    L"indi_repeatall",
    L"indi_repeattrk", L"indi_repeattrack", L"indi_stereo", L"indi_mono",   L"indi_active",    L"indi_inactive",
    L"indi_mute",      L"indi_web",         L"indi_local",  L"indi_cd",     L"indi_equalizer", L"indi_eqcompressor",
};

// Looks for the keyword with a direction directly behind it. For "volume" it tries "volumerl",
// "volumelr", "volumebt" and "volumetb" in turn, so a layer named "volumelr" fails the first test
// and gives left to right at the second. A bare "volume" gives nothing.
std::optional<SliderDirection> FindDirection(std::wstring_view layerName, std::wstring_view keyword)
{
    // A plain search comes first because this runs for each slider entry that the lookup reaches,
    // and the loop below builds a new string for each direction.
    if (layerName.find(keyword) == std::wstring_view::npos)
        return std::nullopt;

    for (const auto& [suffix, direction] : kDirections)
    {
        if (HasKeyword(layerName, std::wstring{keyword}.append(suffix)))
            return direction;
    }
    return std::nullopt;
}

// Returns a pointer into the constant table, which stays valid for the whole run, and turns the
// end of the table into null for the callers.
template <typename Predicate>
const ControlKeyword* FindKeyword(Predicate matches)
{
    const ControlKeyword* found = std::ranges::find_if(kKeywords, matches);
    return found != std::end(kKeywords) ? found : nullptr;
}

} // namespace

// A slider keyword without a direction does not end the search, which goes on to the later
// entries. A name that holds both "close" and "button" becomes a close button, since "close"
// stands earlier in the table, wherever the two stand in the name.
const ControlKeyword* FindControlKeyword(std::wstring_view layerName)
{
    return FindKeyword([layerName](const ControlKeyword& entry) {
        return entry.controlClass == ControlClass::Slider ? FindDirection(layerName, entry.keyword).has_value()
                                                          : HasKeyword(layerName, entry.keyword);
    });
}

// Keywords of other controls are passed over and do not stop the search. A member whose name holds
// both "play" and "time" is therefore the time text, although "play" comes first in the table.
const ControlKeyword* FindFrameKeyword(std::wstring_view layerName)
{
    return FindKeyword([layerName](const ControlKeyword& entry) {
        return std::ranges::count(kFrameControls, entry.controlId) > 0 && HasKeyword(layerName, entry.keyword);
    });
}

// The keyword has to be that of the entry found for this layer, since the direction is looked for
// right behind it. If none is there, the slider runs from left to right.
SliderDirection ParseDirection(std::wstring_view layerName, std::wstring_view keyword)
{
    return FindDirection(layerName, keyword).value_or(SliderDirection::LeftToRight);
}

// Meant for names in which FindControlKeyword has found nothing. It does not check for control
// keywords itself, so a layer named "play" would come out as plain.
ControlId GetPlainControlId(std::wstring_view layerName)
{
    const auto isInName = [layerName](std::wstring_view keyword) { return HasKeyword(layerName, keyword); };
    return std::ranges::any_of(kIndicatorKeywords, isInName) ? Indicator : Plain;
}

} // namespace ovra
