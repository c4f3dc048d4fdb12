#include "Core/Program.h"

#include "Base/ComApartment.h"
#include "Config/OvraConfigWindow.h"
#include "Core/OneShotSwitches.h"
#include "Core/OvraCore.h"
#include "Host/FolderOperations.h"
#include "Host/Migration.h"
#include "Host/SingleInstance.h"
#include "Player/AudioDevice.h"
#include "Shell/ShellIntegration.h"

#include <commctrl.h>
#include <cstdlib>

namespace ovra {
namespace {

// The only message loop of the process. The core's own dialogs are among the modeless windows.
void RunMainLoop(OvraCore& core)
{
    ModelessWindows& windows = core.GetModelessWindows();
    MSG message;
    while (!core.IsExiting() && GetMessageW(&message, nullptr, 0, 0) > 0)
    {
        windows.EraseRemoved();

        // Nearly all messages are timers, which no dialog wants and which have no keys to translate, and asking costs
        // as much as most of them do.
        if (message.message == WM_TIMER)
        {
            DispatchMessageW(&message);
        }
        else if (!windows.Translate(message) && !IsDialogMessageW(core.GetMainWindow(), &message))
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        core.GetPluginManager().UnloadPostponed();
    }
}

// The user's own settings are still in the file, which is not saved over in this run.
void TellSettingsUnreadable(HWND owner)
{
    MessageBoxW(owner,
                L"Ovra could not read its settings file: another program may be holding it, or it is too large.\n\n"
                L"It starts with the settings of a first start this time, and leaves the file as it is.",
                L"Settings not read", MB_OK | MB_ICONWARNING);
}

void RunNormally(HINSTANCE instance, const UserFolders& folders, const Arguments& arguments)
{
    const std::jthread drivers = LoadAudioDrivers();
    OvraCore core{instance, folders};
    MigrateUserData(folders, core.GetMainWindow());
    core.LoadSettingsFile();
    ApplyShellIntegration(CoreConfig{core});
    core.CreateComponents(OvraCore::Run::Normal);

    OvraConfigWindow& configWindow = core.GetConfigWindow();
    configWindow.StartHeartbeat(arguments);
    SetInstanceWindow(configWindow.GetHwnd());
    configWindow.UpdateTrayIcon();

    // It may have a question, and the player is to run while that waits for its answer.
    configWindow.GetUpdateCheck().CheckForUpdates(UpdateCheck::Trigger::Automatic);
    if (core.GetSettings().CouldNotRead())
        TellSettingsUnreadable(core.GetMainWindow());
    core.TrimWorkingSet();

    RunMainLoop(core);

    core.StopSound();
    core.EndTagChanges();
    // Plug-ins store their last settings as they go.
    core.GetPluginManager().UnloadAll();
    core.SaveSettingsFile();
}

bool AskToDeleteUserFiles(HWND owner)
{
    return MessageBoxW(owner,
                       L"Would you like to Delete all User files as well?\n\n"
                       L"This includes Skins, Plugins, Playlists and Preferences, etc.",
                       L"Remove all user files?", MB_YESNO) == IDYES;
}

// Answers whether the user's folders are to go too. The settings are not written.
bool Uninstall(HINSTANCE instance, const UserFolders& folders)
{
    OvraCore core{instance, folders};
    core.LoadSettingsFile();
    core.CreateComponents(OvraCore::Run::Uninstall);
    RemoveShellIntegration(core.GetMainWindow());
    core.GetPluginManager().UnloadAll();
    return folders.program != folders.userData && AskToDeleteUserFiles(core.GetMainWindow());
}

} // namespace

int RunProgram(HINSTANCE instance, std::wstring_view commandLine)
{
    commandLine = Trim(commandLine);
    const ComApartment apartment;
    if (HandleOneShotSwitches(commandLine))
        return EXIT_SUCCESS;

    const Arguments arguments = ReadArguments();
    std::optional<UniqueHandle> instanceMutex;
    if (!EqualsNoCase(commandLine, kMultiInstanceSwitch) && !(instanceMutex = CheckSingleInstance(arguments)))
        return EXIT_SUCCESS;

    const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    const std::optional<UserFolders> folders = InitFolders();
    if (!folders)
        return EXIT_FAILURE;

    if (!EqualsNoCase(commandLine, kUninstallWord))
    {
        RunNormally(instance, *folders, arguments);
    }
    else if (Uninstall(instance, *folders))
    {
        DeleteFolder(folders->userData);
        DeleteFolder(folders->documents);
    }
    return EXIT_SUCCESS;
}

} // namespace ovra
