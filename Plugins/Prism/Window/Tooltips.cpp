/*
 * Gives a skin's controls their tooltips in two halves that agree through TooltipOf. Follow
 * registers an area for each object that has a text, and has to run again after a skin is loaded.
 * When the tooltip control asks for a text, Answer finds the object under the cursor anew, so the
 * areas are bare rectangles that hold neither texts nor pointers into the skin.
 */
#include "Prism/Window/Tooltips.h"

#include "Base/Encoding.h"
#include "Framework/Windows/Geometry.h"
#include "PluginKit/Skinned/SkinPresenter.h"
#include "Prism/Engine/LayerOptions.h"

#include <commctrl.h>

namespace ovra::v4 {
namespace {

constexpr std::pair<ControlId, const char*> kUsualTexts[] = {
    {ControlId::Play, "Play"},
    {ControlId::Pause, "Pause"},
    {ControlId::Stop, "Stop"},
    {ControlId::Next, "Next"},
    {ControlId::Previous, "Previous"},
    {ControlId::Random, "Toggle Random"},
    {ControlId::Repeat, "Toggle Repeat"},
    {ControlId::Playlist, "Toggle Playlist"},
    {ControlId::Library, "Toggle Library"},
    {ControlId::Equalizer, "Toggle Equalizer"},
    {ControlId::Close, "Close"},
    {ControlId::Minimize, "Minimize"},
    {ControlId::Open, "Open File"},
    {ControlId::Mute, "Mute Volume"},
    {ControlId::VolumeIncrease, "Increase Volume"},
    {ControlId::VolumeDecrease, "Decrease Volume"},
    {ControlId::BalanceRight, "Shift Balance Right"},
    {ControlId::BalanceLeft, "Shift Balance Left"},
    {ControlId::ProgressForward, "Forward 5 seconds"},
    {ControlId::ProgressRewind, "Rewind 5 seconds"},
    {ControlId::Menu, "Show Menu"},
    {ControlId::LoadInterface, "Load Interface"},
    {ControlId::Volume, "Volume Bar"},
    {ControlId::Balance, "Balance Bar"},
    {ControlId::Progress, "Progress Bar"},
    {ControlId::NetBuffer, "Net Buffer Bar"},
    {ControlId::Time, "Time Display (click to toggle elapsed/remaining)"},
    {ControlId::Track, "Track Title"},
    {ControlId::Frequency, "Frequency (KHz)"},
    {ControlId::Bitrate, "Bitrate (Kbps)"},
};

std::optional<std::string> TooltipOf(const PrismGUIObject& object)
{
    // The flag alone decides: a flagged layer whose name gives no text gets an empty one, not the
    // usual one.
    if (object.HasFlag(OptionFlag::Tooltip))
    {
        const auto option = [&](const wchar_t* keyword) {
            return ParseTextOption(keyword, object.GetName()).value_or(L"");
        };
        // The long keyword goes before the short, and one that is present but empty counts as
        // absent.
        return WideStringToNarrow(option(L"tooltip").empty() ? option(L"tt") : option(L"tooltip"));
    }
    for (const auto& [control, text] : kUsualTexts)
    {
        if (control == object.GetControlId())
            return text;
    }
    return std::nullopt;
}

} // namespace

void Tooltips::Follow(const PrismRenderer& skin)
{
    std::vector<RECT> areas;
    for (const auto& object : skin.GetObjects())
    {
        if (TooltipOf(*object))
            areas.push_back(ScaleRect(object->GetRect(), 1));
    }
    Replace(areas);
}

bool Tooltips::Answer(NMHDR& header, const PrismRenderer& skin, HWND window)
{
    POINT cursor = CursorPosition();
    // HitTest needs the window's own coordinates, so a cursor that cannot be converted ends the
    // matter here.
    if (header.code != TTN_GETDISPINFOA || !ScreenToClient(window, &cursor))
        return false;

    const PrismGUIObject* object = skin.HitTest(cursor);
    const std::optional<std::string> text = object ? TooltipOf(*object) : std::nullopt;
    if (!text)
        return false;
    auto& field = reinterpret_cast<NMTTDISPINFOA&>(header).szText;
    // The reference keeps the array's type, so sizeof is the whole buffer and not a pointer. A
    // longer text is cut to leave room for the terminator, which goes where copying stopped.
    field[text->copy(field, sizeof field - 1)] = '\0';
    return true;
}

} // namespace ovra::v4
