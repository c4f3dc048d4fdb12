#include "Shell/Registry.h"

namespace ovra {
namespace {

constexpr REGSAM kWriteAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;
constexpr DWORD kMaxKeyName = 255;

bool SetValue(HKEY root, const std::wstring& path, const wchar_t* name, DWORD type, const void* data, std::size_t size)
{
    const UniqueKey key = CreateRegistryKey(root, path);
    return key && RegSetValueExW(key.get(), name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size)) ==
                      ERROR_SUCCESS;
}

} // namespace

UniqueKey OpenRegistryKey(HKEY root, const std::wstring& key)
{
    UniqueKey opened;
    RegOpenKeyExW(root, key.c_str(), 0, kWriteAccess, opened.put());
    return opened;
}

UniqueKey CreateRegistryKey(HKEY root, const std::wstring& key)
{
    UniqueKey created;
    RegCreateKeyExW(root, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kWriteAccess, nullptr, created.put(),
                    nullptr);
    return created;
}

std::optional<std::wstring> ReadRegistryString(HKEY root, const std::wstring& key, const wchar_t* name)
{
    constexpr DWORD kAnyText = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    DWORD size = 0;
    if (RegGetValueW(root, key.c_str(), name, kAnyText, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;

    // With room for the terminator, which a stored text may lack.
    std::wstring text(size / sizeof(wchar_t) + 2, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegGetValueW(root, key.c_str(), name, kAnyText, nullptr, text.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    return text.c_str();
}

bool SetRegistryString(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& text)
{
    return SetValue(root, key, name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

bool SetRegistryDword(HKEY root, const std::wstring& key, const wchar_t* name, DWORD number)
{
    return SetValue(root, key, name, REG_DWORD, &number, sizeof(number));
}

bool DeleteRegistryValue(HKEY root, const std::wstring& key, const wchar_t* name)
{
    const UniqueKey opened = OpenRegistryKey(root, key);
    return opened && RegDeleteValueW(opened.get(), name) == ERROR_SUCCESS;
}

void DeleteKeyIfEmpty(HKEY root, const std::wstring& key)
{
    DWORD subkeys = 0;
    DWORD values = 0;
    const LSTATUS status = RegQueryInfoKeyW(OpenRegistryKey(root, key).get(), nullptr, nullptr, nullptr, &subkeys,
                                            nullptr, nullptr, &values, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_SUCCESS && subkeys == 0 && values == 0)
        RegDeleteKeyW(root, key.c_str());
}

std::vector<std::wstring> ListSubkeys(HKEY root, const std::wstring& key)
{
    UniqueKey opened;
    RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, opened.put());
    std::vector<std::wstring> names;
    wchar_t name[kMaxKeyName + 1];
    while (RegEnumKeyW(opened.get(), static_cast<DWORD>(names.size()), name, kMaxKeyName + 1) == ERROR_SUCCESS)
        names.emplace_back(name);
    return names;
}

} // namespace ovra
