// The program's own items in the core's popup menu, which the tray icon and the skins' menu buttons open. The items
// that plug-ins add come after them.
#pragma once

#include "Config/OvraAboutDlg.h"
#include "Host/CoreConfig.h"

#include <map>

namespace ovra {

class OvraCore;

class TrayMenu
{
public:
    // The window owns the menu, and is what "Configure" shows.
    TrayMenu(OvraCore& core, OvraWindow& configWindow);

    void AddItems();

    // Puts the stored choice into effect; it is on until the user turns it off.
    void InitAlwaysOnTop();

    // Runs the menu at a point of the screen; false when nothing was chosen.
    bool Show(POINT position);

private:
    enum class Command
    {
        Separator,
        About,
        Configure,
        AlwaysOnTop,
        Mute,
        Play,
        Pause,
        Stop,
        Exit
    };

    void Run(Command command);
    void Check(Command command, bool checked);
    void SetAlwaysOnTop(bool onTop);

    OvraCore& m_core;
    OvraWindow& m_configWindow;
    HostClient m_host;
    CoreConfig m_config;
    std::map<unsigned, Command> m_commands; // by item id
    OvraAboutDlg m_aboutBox;
};

} // namespace ovra
