/*
 * Turns the triggering of a button into messages to the host. Trigger first looks for the control
 * in a table of fixed messages, then handles those that depend on keys, state or the window they
 * are in, and offers the rest to a hook. Its result tells whether anything took the trigger.
 */
#include "SkinVocabulary/Controls/PrismGUIButton.h"

#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Messages/PluginMessages.h"
#include "SkinVocabulary/PrismGUISystem.h"

namespace ovra {
namespace {

// A button that is one message without parameters.
struct Command
{
    ControlId controlId;
    Identifier action;
    Address address;

    // The first form sends an action to its usual address. The second is for an action that needs
    // another one, as when the same show or hide message goes to the playlist, the library or the
    // visualisation.
    constexpr Command(ControlId id, const Action& usual) : Command(id, usual, usual.address) {}
    constexpr Command(ControlId id, Identifier what, const Address& to) : controlId(id), action(what), address(to) {}
};

// Trigger searches this table before its switch, so a control listed here never reaches a case of
// its own there.
constexpr Command kCommands[] = {
    {ControlId::Play, msg::kPlay},
    {ControlId::Pause, msg::kPause},
    {ControlId::Next, msg::kNext},
    {ControlId::Previous, msg::kPrev},
    {ControlId::Random, msg::kRandomToggle},
    {ControlId::Repeat, msg::Repeat::kToggle},
    {ControlId::Crossfade, msg::kCrossfadeToggle},
    {ControlId::Playlist, msg::kToggleShowHide, ToComponentType(component_type::kPlaylist)},
    {ControlId::Library, msg::kToggleShowHide, ToComponentType(component_type::kLibrary)},
    {ControlId::VisWindow, msg::kToggleShowHide, ToComponentType(component_type::kVisualisation)},
    {ControlId::Equalizer, msg::kToggleEqualizer, kToConfig},
    {ControlId::Mute, msg::kMuteToggle},
    {ControlId::VolumeIncrease, msg::kVolumeIncrease},
    {ControlId::VolumeDecrease, msg::kVolumeDecrease},
    {ControlId::BalanceRight, msg::kBalanceRight},
    {ControlId::BalanceLeft, msg::kBalanceLeft},
    {ControlId::ProgressForward, msg::kProgressForward},
    {ControlId::ProgressRewind, msg::kProgressRewind},
};

} // namespace

PrismGUIButton::PrismGUIButton(PrismGUISystem& system, ControlId controlId)
    : GUIButton(system, controlId), m_system(system)
{}

// Relies on the numbers of ControlId: the volume, balance and progress steps run from 17 to 22
// without a gap. An id placed between them would repeat as well.
bool PrismGUIButton::RepeatsWhileHeld() const
{
    return GetControlId() >= ControlId::VolumeIncrease && GetControlId() <= ControlId::ProgressRewind;
}

bool PrismGUIButton::Trigger(unsigned keys)
{
    const Command* command = std::ranges::find(kCommands, GetControlId(), &Command::controlId);
    if (command != std::end(kCommands))
    {
        m_system.GetHost().SendTo(command->address, command->action);
        return true;
    }

    switch (GetControlId())
    {
    case ControlId::Stop:
        Stop(keys);
        return true;
    case ControlId::Close:
    case ControlId::Minimize:
        CloseOrMinimise();
        return true;
    case ControlId::Open:
        m_system.ReleaseMouse();
        m_system.GetHost().Send(msg::kOpen);
        return true;
    case ControlId::Menu:
        ShowMenu();
        return true;
    case ControlId::EqualizerActive:
    case ControlId::EqualizerCompressor:
        ToggleEqualizerSwitch();
        return true;
    default:
        // With no hook set, the trigger counts as not taken.
        return m_system.GetHooks().buttonCommand && m_system.GetHooks().buttonCommand(*this);
    }
}

void PrismGUIButton::Stop(unsigned keys) const
{
    // The mask drops the mouse button bits, so Ctrl with the left button, 8 + 1, still compares
    // equal to MK_CONTROL. With Shift and Ctrl together neither test matches, and it is a plain
    // stop.
    const unsigned modifiers = keys & (MK_SHIFT | MK_CONTROL);
    m_system.GetHost().Send(modifiers == MK_CONTROL ? msg::kStopAfterCurrentToggle
                            : modifiers == MK_SHIFT ? msg::kFadeOutAndStop
                                                    : msg::kStop);
}

// In a window other than the main one, both buttons only toggle that component's visibility. In
// the main window, one ends the program and the other minimises or restores it.
void PrismGUIButton::CloseOrMinimise() const
{
    const HostClient& host = m_system.GetHost();
    if (m_system.GetComponent() != kMainInterfaceComponent)
        host.SendTo({destination::kUserComponents, m_system.GetComponent()}, msg::kToggleShowHide);
    else
        host.Send(GetControlId() == ControlId::Close ? msg::kKill : msg::kToggleMinimizeRestore);
}

void PrismGUIButton::ShowMenu() const
{
    POINT position{};
    GetCursorPos(&position);
    m_system.ReleaseMouse();
    m_system.GetHost().SendTo(kToConfig, msg::DisplayPopupMenu::kAction, msg::DisplayPopupMenu::kPosition(position));
}

void PrismGUIButton::ToggleEqualizerSwitch() const
{
    // The whole state is read and written back, so the other equalizer settings are kept. `on`
    // refers into that state, and flipping it changes what is written.
    EqualizerState equalizer = ReadEqualizer(m_system.GetHost());
    bool& on = GetControlId() == ControlId::EqualizerActive ? equalizer.enabled : equalizer.compressor;
    on = !on;
    WriteEqualizer(m_system.GetHost(), equalizer);
}

} // namespace ovra
