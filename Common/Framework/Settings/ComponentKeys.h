// Where a component's own settings are kept in the host's store.
#pragma once

#include <string>

namespace ovra {

// "Ovra.Components.<identifier>.Settings.". Without an identifier the user is told, and it becomes "Unknown".
std::wstring SettingsPrefixOf(const wchar_t* identifier);

} // namespace ovra
