/*
 * Translates a click on a skin's button into a message to the host. Most buttons have a fixed
 * action in a table; stopping, the menu and the loading of a skin depend on the keys, the cursor
 * or the layer's name and are handled one by one. The request for a skin is also used by the click
 * actions, with another option name.
 */
#include "Prism/Engine/ButtonCommands.h"

#include "Base/Path.h"
#include "Framework/Windows/Geometry.h"
#include "Prism/Engine/LayerOptions.h"
#include "Prism/MessageText.h"
#include "Prism/PlayerWords.h"
#include "SkinFiles/SkinPath.h"

namespace ovra::v4 {
namespace {

// The type goes into the third field, as in {"", "", "playlist"}, and the first two stay empty.
constexpr Action ToggleComponent(const char* type)
{
    return {word::kToggleShowHide.word, {"", "", type}};
}

struct Command
{
    ControlId button;
    Action action;
};

// The first row with a button's id is used, so a second row for the same id would have no effect.
// An id without a row must be handled in SendButtonCommand, or the button counts as having no
// command.
constexpr Command kCommands[] = {
    {ControlId::Play, word::kPlay},
    {ControlId::Pause, word::kPause},
    {ControlId::Next, word::kNext},
    {ControlId::Previous, word::kPrevious},
    {ControlId::Random, word::kRandomToggle},
    {ControlId::Repeat, word::kRepeatToggle},
    {ControlId::Playlist, ToggleComponent("playlist")},
    {ControlId::Library, ToggleComponent("library")},
    {ControlId::VisWindow, ToggleComponent("visualisation")},
    {ControlId::Equalizer, word::kToggleEqualizer},
    {ControlId::Close, word::kKill},
    {ControlId::Minimize, {word::kToggleShowHide.word, kToPrism}},
    {ControlId::Open, word::kOpen},
    {ControlId::Mute, word::kMuteToggle},
    {ControlId::VolumeIncrease, word::kVolumeIncrease},
    {ControlId::VolumeDecrease, word::kVolumeDecrease},
    {ControlId::BalanceRight, word::kBalanceRight},
    {ControlId::BalanceLeft, word::kBalanceLeft},
    {ControlId::ProgressForward, word::kProgressForward},
    {ControlId::ProgressRewind, word::kProgressRewind},
};

Action StopFor(UINT keys)
{
    // The mouse button flags are masked out, or the comparisons would fail: Ctrl with the left
    // button is 8 + 1 = 9, and 8 remains. Ctrl and Shift together give 12, which matches neither
    // and is a plain stop.
    const UINT held = keys & (MK_CONTROL | MK_SHIFT);
    return held == MK_CONTROL ? word::kStopAfterCurrentToggle : held == MK_SHIFT ? word::kFadeOutAndStop : word::kStop;
}

} // namespace

bool SendButtonCommand(const PrismGUIObject& button, UINT keys)
{
    PrismContext& context = button.GetContext();
    const ControlId id = button.GetControlId();
    // Open has a row in the table as well; it passes here first to give up the mouse and is then
    // sent like the others.
    if (id == ControlId::Open || id == ControlId::Menu) // the dialog or the menu needs the mouse
    {
        ReleaseCapture();
        context.captured = nullptr;
    }

    if (const Command* command = std::ranges::find(kCommands, id, &Command::button); command != std::end(kCommands))
        context.host.Send(command->action);
    else if (id == ControlId::Stop)
        context.host.Send(StopFor(keys));
    else if (id == ControlId::Menu)
        context.host.Tell(word::kDisplayPopupMenu, CursorPosition());
    else if (id == ControlId::LoadInterface)
        RequestSkinNamedBy(button, L"loadinterface");
    else
        return false;
    return true;
}

bool RequestSkinNamedBy(const PrismGUIObject& object, std::wstring_view option)
{
    // From "loadinterface(blue.psd)" comes "blue.psd"; as a skin document it is sent as "blue",
    // while other names are sent unchanged.
    const std::optional<std::wstring> name = ParseTextOption(option, object.GetName());
    if (!name)
        return false;

    // Without its extension, a document is looked for in the current skin's pack.
    using namespace word::OpenInterface;
    object.GetContext().host.Send(kAction,
                                  word::kFileName(ToText(IsSkinDocument(*name) ? WithoutExtension(*name) : *name)),
                                  kFade(false), kDontReposition(object.HasFlag(OptionFlag::DontReposition)));
    return true;
}

} // namespace ovra::v4
