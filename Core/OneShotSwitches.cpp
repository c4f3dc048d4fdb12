#include "Core/OneShotSwitches.h"

#include "Base/Win32.h"
#include "Host/CommandLine.h"
#include "Host/UserFolders.h"
#include "Shell/FileAssociation.h"
#include "Shell/PluginPackage.h"

namespace ovra {
namespace {

constexpr const wchar_t* kOutdatedPlugins[] = {L"Plugins\\library.dll", L"Plugins\\playlist.dll", L"Plugins\\prism.dll",
                                               L"Plugins\\glance.dll"};

// Earlier versions registered these for the whole machine; now they are each user's own.
constexpr const wchar_t* kOutdatedMachineKeys[] = {
    L"Software\\Classes\\Directory\\Shell\\Ovra.Play",
    L"Software\\Classes\\Directory\\Shell\\Ovra.Enqueue",
    L"Software\\Classes\\Ovra.AudioFile",
    L"Software\\Classes\\Ovra.Playlist",
    L"Software\\Classes\\Ovra.PluginFile",
    L"Software\\Classes\\Ovra.SkinFile",
    L"Software\\Classes\\MIME\\Database\\Content Type\\interface/x-ovra-skin",
};

void RemoveEarlierInstallation()
{
    const std::wstring folder = FindProgramFolder();
    for (const wchar_t* plugin : kOutdatedPlugins)
        DeleteFileW((folder + plugin).c_str());
    for (const wchar_t* key : kOutdatedMachineKeys)
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, key);
}

} // namespace

bool HandleOneShotSwitches(std::wstring_view commandLine)
{
    const OneShotSwitches switches = ParseOneShotSwitches(commandLine);
    if (switches.install)
        RemoveEarlierInstallation();

    // This may be the elevated copy, so it does the work with the rights that it has.
    if (switches.associations)
        SetFileAssociations(switches.associations->extensions, switches.associations->associate, nullptr);
    if (switches.package && !switches.package->empty())
        UnpackPluginPackage(*switches.package, PluginFolder(), nullptr);
    return switches.Any();
}

} // namespace ovra
