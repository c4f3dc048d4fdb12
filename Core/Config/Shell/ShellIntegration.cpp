#include "Shell/ShellIntegration.h"

#include "Base/Text.h"
#include "Shell/Elevation.h"
#include "Shell/FileAssociation.h"
#include "Shell/KeyTable.h"
#include "Shell/Registry.h"

namespace ovra {
namespace {

constexpr wchar_t kSkinProgId[] = L"Ovra.SkinFile";
constexpr wchar_t kPluginProgId[] = L"Ovra.PluginFile";
constexpr wchar_t kSkinMimeType[] = L"interface/x-ovra-skin";

TableValue Default(std::wstring text, const wchar_t* subkey = L"")
{
    return {subkey, nullptr, std::move(text)};
}

TableValue Named(const wchar_t* name, std::wstring text)
{
    return {L"", name, std::move(text)};
}

std::wstring CommandLine(const wchar_t* switches = L"")
{
    return L'"' + ProgramFile() + L"\" " + switches + L"\"%1\"";
}

KeyTable ProgIdKeys()
{
    const TableValue icon = Default(ProgramFile() + L",1", L"DefaultIcon");
    const TableValue open = Default(CommandLine(), L"Shell\\Open\\Command");
    const std::vector<TableValue> skin = {Default(kSkinProgId), Named(L"Content Type", kSkinMimeType)};
    return {
        {kClassesKey + kAudioProgId,
         {Default(L"Ovra Audio File"), icon, open, Default(L"&Open in Ovra", L"Shell\\Open")}},
        {kClassesKey + kPlaylistProgId, {Default(L"Ovra Playlist"), icon, open}},
        {kClassesKey + kSkinProgId, {Default(L"Ovra Skin"), icon, open}},
        {kClassesKey + kPluginProgId, {Default(L"Ovra Plugin"), icon, open}},
        {kClassesKey + L".osf", skin, Claim::WhileUntaken},
        {kClassesKey + L".osk", skin, Claim::WhileUntaken},
        {kClassesKey + L".opf", {Default(kPluginProgId)}, Claim::WhileUntaken},
        {kClassesKey + L"MIME\\Database\\Content Type\\" + kSkinMimeType, {Named(L"Extension", L".osf")}},
    };
}

KeyTable ExplorerVerbKeys()
{
    const TableValue playCommand = Default(CommandLine(), L"Command");
    const std::vector<TableValue> play = {playCommand, Default(L"&Play now in Ovra")};
    const std::vector<TableValue> enqueue = {Default(CommandLine(L"/enqueue "), L"Command"),
                                             Default(L"&Add to Ovra Playlist")};
    return {
        {kClassesKey + L"Directory\\Shell\\Ovra.Play", play},
        {kClassesKey + L"Directory\\Shell\\Ovra.Enqueue", enqueue},
        {kClassesKey + kAudioProgId + L"\\Shell\\Play", play},
        {kClassesKey + kAudioProgId + L"\\Shell\\Enqueue", enqueue},
        {kClassesKey + kPlaylistProgId + L"\\Shell\\Play", {playCommand}},
    };
}

KeyTable AutoPlayKeys()
{
    const std::wstring autoPlay = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoplayHandlers\\";
    const auto handler = [](const wchar_t* action) {
        return std::vector{Named(L"Action", action), Named(L"DefaultIcon", ProgramFile() + L",0"),
                           Named(L"InvokeProgID", kAudioProgId), Named(L"InvokeVerb", L"play"),
                           Named(L"Provider", L"Ovra")};
    };
    return {
        {autoPlay + L"Handlers\\OvraPlayAudioCD", handler(L"Play Audio CD")},
        {autoPlay + L"Handlers\\OvraPlayMedia", handler(L"Play")},
        {autoPlay + L"EventHandlers\\PlayCDAudioOnArrival", {Named(L"OvraPlayAudioCD", L"")}, Claim::ValuesOnly},
        {autoPlay + L"EventHandlers\\PlayMusicFilesOnArrival", {Named(L"OvraPlayMedia", L"")}, Claim::ValuesOnly},
    };
}

KeyTable KeyboardKeys()
{
    const std::wstring keyboard = L"Software\\Microsoft\\Keyboard\\";
    const std::wstring playerSlot =
        keyboard + L"{7A5B1E85-0855-11D2-B45A-93531E3C844F}\\{AB4D825D-ED69-11D2-A0B9-4EE9D243208E}";
    const TableValue program = Named(L"ExePath", ProgramFile());
    return {
        {keyboard + L"Native Media Players\\Ovra", {Named(L"AppName", L"Ovra"), program}},
        {playerSlot, {Default(L"Ovra"), {L"", L"Installed", DWORD{1}}, program}, Claim::WhileUntaken},
    };
}

struct OptionalKeys
{
    std::wstring_view setting;
    KeyTable (*table)();
};

// In the order of Integration.
constexpr OptionalKeys kIntegrations[] = {
    {L"Integration.NativeMediaPlayers", KeyboardKeys},
    {L"Integration.Explorer", ExplorerVerbKeys},
    {L"Integration.AutoPlayMenu", AutoPlayKeys},
};

const OptionalKeys& KeysOf(Integration integration)
{
    return kIntegrations[static_cast<int>(integration)];
}

} // namespace

bool IsIntegrationOn(const CoreConfig& config, Integration integration)
{
    return config.ValueEquals(KeysOf(integration).setting, L"true");
}

void SetIntegration(const CoreConfig& config, Integration integration, bool on)
{
    config.SetValue(KeysOf(integration).setting, BoolText(on));
    ApplyKeyTable(KeysOf(integration).table(), on);
}

void ApplyShellIntegration(const CoreConfig& config)
{
    // Telling the shell makes it redraw every icon, so it is told only of a real change.
    const KeyTable progIds = ProgIdKeys();
    if (!IsKeyTableWritten(progIds))
    {
        ApplyKeyTable(progIds, true);
        NotifyAssociationsChanged();
    }
    for (const OptionalKeys& integration : kIntegrations)
    {
        if (config.ValueEquals(integration.setting, L"true"))
            ApplyKeyTable(integration.table(), true);
    }
}

void RemoveShellIntegration(HWND owner)
{
    ReleaseAllExtensions(owner);
    for (const OptionalKeys& integration : kIntegrations)
        ApplyKeyTable(integration.table(), false);
    ApplyKeyTable(ProgIdKeys(), false);
    NotifyAssociationsChanged();
}

} // namespace ovra
