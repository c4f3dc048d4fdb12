#include "Framework/Settings/ComponentKeys.h"

#include "Base/Text.h"
#include "Base/Win32.h"

namespace ovra {
namespace {

// An identifier must stay one level of the key, and one name in the settings file.
std::wstring SanitiseIdentifier(const wchar_t* identifier)
{
    if (!identifier)
    {
        MessageBoxW(nullptr, L"No Identifier Specified!", L"", MB_OK);
        return L"Unknown";
    }
    std::wstring name = identifier;
    for (const wchar_t* blank : {L"\n", L"\r", L"\t"})
        ReplaceAll(name, blank, L" ");
    for (const wchar_t* reserved : {L".", L"\"", L"<", L">", L"/"})
        ReplaceAll(name, reserved, L"_");
    return name;
}

} // namespace

std::wstring SettingsPrefixOf(const wchar_t* identifier)
{
    return L"Ovra.Components." + SanitiseIdentifier(identifier) + L".Settings.";
}

} // namespace ovra
