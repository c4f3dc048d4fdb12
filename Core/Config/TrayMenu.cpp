#include "Config/TrayMenu.h"

#include "Core/OvraCore.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PluginMessages.h"

namespace ovra {

TrayMenu::TrayMenu(OvraCore& core, OvraWindow& configWindow)
    : m_core(core), m_configWindow(configWindow), m_host(&core), m_config(core), m_aboutBox(core)
{}

// Plug-ins place their items by these texts.
void TrayMenu::AddItems()
{
    constexpr std::pair<const wchar_t*, Command> kItems[] = {
        {L"&About Ovra", Command::About},
        {L"&Configure Ovra", Command::Configure},
        {L"Always On &Top", Command::AlwaysOnTop},
        {L"-", Command::Separator},
        {L"&Mute", Command::Mute},
        {L"-", Command::Separator},
        {L"&Play", Command::Play},
        {L"P&ause/Play", Command::Pause},
        {L"&Stop", Command::Stop},
        {L"-", Command::Separator},
        {L"E&xit", Command::Exit},
    };
    for (const auto& [text, command] : kItems)
        m_commands[m_core.GetPopupMenu().AddItem(text, {.isDefault = command == Command::Configure})] = command;
}

void TrayMenu::InitAlwaysOnTop()
{
    SetAlwaysOnTop(!m_config.ValueEquals(core_setting::kOnTop, L"false"));
}

void TrayMenu::SetAlwaysOnTop(bool onTop)
{
    m_config.SetValue(core_setting::kOnTop, BoolText(onTop));
    m_core.GetAppWindow().SetAlwaysOnTop(onTop);
    Check(Command::AlwaysOnTop, onTop);
}

void TrayMenu::Check(Command command, bool checked)
{
    for (const auto& [id, listed] : m_commands)
    {
        if (listed == command)
            m_core.GetPopupMenu().CheckItem(id, checked);
    }
}

bool TrayMenu::Show(POINT position)
{
    Check(Command::Mute, m_host.Ask(msg::kGetMute));
    const unsigned choice = m_core.GetPopupMenu().Track(m_configWindow.GetHwnd(), position);
    if (choice == 0)
        return false;

    if (const auto own = m_commands.find(choice); own != m_commands.end())
        Run(own->second);
    else
        m_host.Tell(msg::kTriggerMenuItem, choice);

    if (!m_core.IsExiting())
        m_core.SaveSettingsFile();
    return true;
}

void TrayMenu::Run(Command command)
{
    switch (command)
    {
    case Command::About:
        m_aboutBox.Close();
        return m_aboutBox.Create(false, true);
    case Command::Configure:
        m_host.Send(msg::kRestoreApp);
        m_configWindow.Show(SW_SHOW);
        SetForegroundWindow(m_configWindow.GetHwnd());
        return;
    case Command::AlwaysOnTop:
        return SetAlwaysOnTop(!m_config.ValueEquals(core_setting::kOnTop, L"true"));
    case Command::Mute:
        return m_host.Send(msg::kMuteToggle);
    case Command::Play:
        return m_host.Send(msg::kPlay);
    case Command::Pause:
        return m_host.Send(msg::kPause);
    case Command::Stop:
        return m_host.Send(msg::kStop);
    case Command::Exit:
        return m_host.Send(msg::kKill);
    case Command::Separator:
        return;
    }
}

} // namespace ovra
