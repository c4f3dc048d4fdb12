/*
 * Decides which objects of a skin have a tooltip and what it says. Follow lays one tool area over
 * each such object, at the scale on show, and gives the tool control no text. When a tooltip is
 * about to show, Answer supplies the text for the object that the caller found under the cursor.
 * Both go through TooltipOf, so areas and texts follow the same rule.
 */
#include "PluginKit/Skinned/SkinTooltips.h"

#include "PluginKit/Skinned/SkinPresenter.h"
#include "Skin/Document/LayerName.h"
#include "SkinVocabulary/ControlId.h"
#include "SkinVocabulary/OptionFlag.h"

#include <algorithm>

namespace ovra {
namespace {

// One row of the table below, which is searched from the top. A control without a row has no usual
// tooltip.
struct ControlTooltip
{
    ControlId control;
    const wchar_t* text;
};

constexpr ControlTooltip kControlTooltips[] = {
    {ControlId::Play, L"Play"},
    {ControlId::Pause, L"Pause/Play"},
    {ControlId::Stop, L"Stop"},
    {ControlId::Next, L"Next"},
    {ControlId::Previous, L"Previous"},
    {ControlId::Random, L"Toggle Random Track order"},
    {ControlId::Repeat, L"Toggle Repeat Playlist/Track/Off"},
    {ControlId::Crossfade, L"Toggle Crossfade"},
    {ControlId::Playlist, L"Toggle Playlist"},
    {ControlId::Library, L"Toggle Library"},
    {ControlId::Equalizer, L"Toggle Equalizer"},
    {ControlId::VisWindow, L"Toggle Visualisation"},
    {ControlId::Close, L"Close"},
    {ControlId::Minimize, L"Minimize"},
    {ControlId::Open, L"Open File"},
    {ControlId::Mute, L"Mute Volume"},
    {ControlId::VolumeIncrease, L"Increase Volume"},
    {ControlId::VolumeDecrease, L"Decrease Volume"},
    {ControlId::BalanceRight, L"Shift Balance Right"},
    {ControlId::BalanceLeft, L"Shift Balance Left"},
    {ControlId::ProgressForward, L"Forward 5 seconds"},
    {ControlId::ProgressRewind, L"Rewind 5 seconds"},
    {ControlId::Menu, L"Show Menu"},
    {ControlId::LoadInterface, L"Load Interface"},
    {ControlId::ClearSearch, L"Clear Search Text"},
    {ControlId::PlaylistMenu, L"Show Playlist Menu"},
    {ControlId::PlaylistFileMenu, L"Show Playlist File Menu"},
    {ControlId::PlaylistEditMenu, L"Show Playlist Edit Menu"},
    {ControlId::PlaylistViewMenu, L"Show Playlist View Menu"},
    {ControlId::PlaylistAddMenu, L"Show Playlist Add Menu"},
    {ControlId::PlaylistRemoveMenu, L"Show Playlist Remove Menu"},
    {ControlId::PlaylistControlMenu, L"Show Playlist Control Menu"},
    {ControlId::Volume, L"Volume Bar"},
    {ControlId::Balance, L"Balance Bar"},
    {ControlId::Progress, L"Progress Bar"},
    {ControlId::Transparency, L"Transparency Bar"},
    {ControlId::NetBuffer, L"Net Buffer Bar"},
    {ControlId::Time, L"Time Display (click to toggle elapsed/remaining)"},
    {ControlId::Track, L"Track Title"},
    {ControlId::Frequency, L"Frequency (KHz)"},
    {ControlId::Bitrate, L"Bitrate (Kbps)"},
    {ControlId::EqualizerActive, L"Activate/Deactivate Equalizer"},
    {ControlId::EqualizerCompressor, L"Activate/Deactivate Compressor"},
    {ControlId::Eq32Hz, L"Equalizer 32Hz Slider"},
    {ControlId::Eq64Hz, L"Equalizer 64Hz Slider"},
    {ControlId::Eq128Hz, L"Equalizer 128Hz Slider"},
    {ControlId::Eq256Hz, L"Equalizer 256Hz Slider"},
    {ControlId::Eq512Hz, L"Equalizer 512Hz Slider"},
    {ControlId::Eq1kHz, L"Equalizer 1kHz Slider"},
    {ControlId::Eq2kHz, L"Equalizer 2kHz Slider"},
    {ControlId::Eq4kHz, L"Equalizer 4kHz Slider"},
    {ControlId::Eq8kHz, L"Equalizer 8kHz Slider"},
    {ControlId::Eq16kHz, L"Equalizer 16kHz Slider"},
};

} // namespace

// An object with the flag takes its text from its layer name alone: "tooltip" comes first, and
// "tt" is tried when that is missing or empty. If both fail, the result is an empty text and not
// nothing, so the usual text is not used and the object still counts as having a tooltip. Without
// the flag, the table decides by control id.
std::optional<std::wstring> TooltipOf(const GUIObject& object)
{
    if (object.HasFlag(OptionFlag::Tooltip))
    {
        const std::wstring text = GetKeywordText(object.GetName(), L"tooltip").value_or(L"");
        return text.empty() ? GetKeywordText(object.GetName(), L"tt").value_or(L"") : text;
    }
    const auto* usual = std::ranges::find(kControlTooltips, object.GetControlId(), &ControlTooltip::control);
    return usual == std::end(kControlTooltips) ? std::nullopt : std::optional<std::wstring>{usual->text};
}

void SkinTooltips::Destroy()
{
    m_tools.Destroy();
    // A control created later starts without tools. Were the old size kept, Follow would take the
    // layout as done and add none.
    Invalidate();
}

void SkinTooltips::Follow(const GUIRenderer& skin, float scale)
{
    const SIZE size = ScaledSizeOf(skin.GetBackBuffer(), scale);
    // Only the scaled size is compared, so another skin of the same size goes unnoticed unless
    // Invalidate is called. The empty size that Invalidate leaves never matches, since a scaled
    // side is at least 1.
    if (!m_tools.IsCreated() || (size.cx == m_laidOutFor.cx && size.cy == m_laidOutFor.cy))
        return;
    m_laidOutFor = size;

    std::vector<RECT> areas;
    for (const auto& object : skin.GetObjects())
    {
        // Visibility is not asked about, so a hidden object gets an area too.
        if (TooltipOf(*object))
            areas.push_back(ScaleRect(object->GetRect(), scale));
    }
    m_tools.Replace(areas);
}

bool SkinTooltips::Answer(NMTTDISPINFOW& request, const GUIObject& underCursor)
{
    const std::optional<std::wstring> text = TooltipOf(underCursor);
    // Copies at most one character less than the buffer holds and puts the terminator right after
    // them. With the 80 characters of `szText`, a text of 100 is cut to 79. Without a tooltip the
    // request stays untouched.
    if (text)
        request.szText[text->copy(request.szText, std::size(request.szText) - 1)] = L'\0';
    return text.has_value();
}

} // namespace ovra
