/*
 * Shows the playlist's repeat and random modes as buttons and writes them back to the component's
 * configuration on saving. One table ties the repeat buttons to their modes in both directions.
 * The interface file shown is not read from that configuration but requested from the component by
 * message.
 */
#include "Songbook/PlaylistConfig.h"

#include "Framework/Messages/PluginMessages.h"
#include "Framework/Windows/Controls.h"
#include "Songbook/BasicPlaylist.h"
#include "Songbook/Resource.h"
#include "Songbook/Session/PlayModeSettings.h"

namespace ovra {
namespace {

constexpr std::pair<int, RepeatMode> kRepeatButtons[] = {{IDC_REPEAT_PLAYLIST, RepeatMode::Playlist},
                                                         {IDC_REPEAT_TRACK, RepeatMode::Track},
                                                         {IDC_REPEAT_OFF, RepeatMode::Off}};

} // namespace

PlaylistConfig::PlaylistConfig(BasicPlaylist& component)
    : ComponentConfigWindow(component.GetCore(), component.GetConfig()), m_component(component)
{}

bool PlaylistConfig::OnCommand(HWND window, int id, HWND control, int code)
{
    // Takes effect at once, without waiting for a save; the command still goes on to the base
    // class.
    if (id == IDC_RESET_WINDOW)
        m_component.GetWindow().ResetPlacement();
    return ComponentConfigWindow::OnCommand(window, id, control, code);
}

void PlaylistConfig::LoadSettings()
{
    // All three buttons are set, so one that was checked before is cleared.
    for (const auto& [id, mode] : kRepeatButtons)
        SetChecked(id, GetRepeatMode(m_config) == mode);
    SetChecked(IDC_RANDOM, GetRandomMode(m_config));
    UpdateControls();
}

void PlaylistConfig::SaveSettings()
{
    for (const auto& [id, mode] : kRepeatButtons)
    {
        // If no button is checked, the stored repeat mode stays.
        if (IsChecked(id))
            SetRepeatMode(m_config, mode);
    }
    SetRandomMode(m_config, IsChecked(IDC_RANDOM));
    // The menu is refreshed after both modes are stored, so that it can show the new ones.
    m_component.UpdateMenuChecks();
    ComponentConfigWindow::SaveSettings();
}

void PlaylistConfig::UpdateControls()
{
    PathText skin;
    m_host.SendTo({destination::kUserComponents, Identifier{m_component.GetIdentifier()}}, msg::kGetLastInterface,
                  msg::kGetLastInterface.value(skin));
    const HWND box = GetItem(IDC_INTERFACE_FILE);
    // Setting the same text again would needlessly move the caret.
    if (EqualsNoCase(WindowTextOf(box), skin.View()))
        return;
    SetWindowTextW(box, skin.c_str());
    // Equal start and end select nothing and put the caret behind the last character.
    SendMessageW(box, EM_SETSEL, skin.View().size(), skin.View().size());
}

} // namespace ovra
