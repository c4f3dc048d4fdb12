#include "Shell/KeyTable.h"

#include "Base/Text.h"
#include "Shell/Registry.h"

#include <algorithm>

namespace ovra {
namespace {

std::wstring PathOf(const TableKey& key, const TableValue& value)
{
    return *value.subkey ? key.path + L'\\' + value.subkey : key.path;
}

enum class Owner
{
    Nobody,
    Ovra,
    Another
};

Owner OwnerOf(const TableKey& key)
{
    if (key.claim != Claim::WhileUntaken)
        return Owner::Ovra;
    const std::wstring name = ReadRegistryString(HKEY_CURRENT_USER, key.path).value_or(L"");
    if (name.empty())
        return Owner::Nobody;
    return EqualsNoCase(name, std::get<std::wstring>(key.values.front().data)) ? Owner::Ovra : Owner::Another;
}

void Write(const TableKey& key)
{
    for (const TableValue& value : key.values)
    {
        if (const auto* text = std::get_if<std::wstring>(&value.data))
            SetRegistryString(HKEY_CURRENT_USER, PathOf(key, value), value.name, *text);
        else
            SetRegistryDword(HKEY_CURRENT_USER, PathOf(key, value), value.name, std::get<DWORD>(value.data));
    }
}

void Remove(const TableKey& key)
{
    if (key.claim != Claim::ValuesOnly)
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, key.path.c_str());
        return;
    }
    for (const TableValue& value : key.values)
        DeleteRegistryValue(HKEY_CURRENT_USER, PathOf(key, value), value.name);
}

bool IsWritten(const TableKey& key)
{
    return std::ranges::all_of(key.values, [&](const TableValue& value) {
        const auto* text = std::get_if<std::wstring>(&value.data);
        return !text || ReadRegistryString(HKEY_CURRENT_USER, PathOf(key, value), value.name) == *text;
    });
}

} // namespace

void ApplyKeyTable(const KeyTable& table, bool on)
{
    for (const TableKey& key : table)
    {
        if (on && OwnerOf(key) != Owner::Another)
            Write(key);
        else if (!on && OwnerOf(key) == Owner::Ovra)
            Remove(key);
    }
}

bool IsKeyTableWritten(const KeyTable& table)
{
    return std::ranges::all_of(table,
                               [](const TableKey& key) { return OwnerOf(key) == Owner::Another || IsWritten(key); });
}

} // namespace ovra
