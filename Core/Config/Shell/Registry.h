// Single registry values by path. A null name means the key's default value.
#pragma once

#include "Base/Handles.h"

#include <optional>
#include <string>
#include <vector>

namespace ovra {

inline const std::wstring kClassesKey = L"Software\\Classes\\";

// Both give a key that may be written to, or none.
UniqueKey OpenRegistryKey(HKEY root, const std::wstring& key);
UniqueKey CreateRegistryKey(HKEY root, const std::wstring& key);

// Nothing when the value is missing or is no text.
std::optional<std::wstring> ReadRegistryString(HKEY root, const std::wstring& key, const wchar_t* name = nullptr);

// These create the key as needed.
bool SetRegistryString(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& text);
bool SetRegistryDword(HKEY root, const std::wstring& key, const wchar_t* name, DWORD number);

bool DeleteRegistryValue(HKEY root, const std::wstring& key, const wchar_t* name);
void DeleteKeyIfEmpty(HKEY root, const std::wstring& key);

std::vector<std::wstring> ListSubkeys(HKEY root, const std::wstring& key);

} // namespace ovra
