// A piece of shell registration as a table of the current user's registry keys. The one table is written and removed,
// so nothing can be forgotten on the way out.
#pragma once

#include "Base/Win32.h"

#include <string>
#include <variant>
#include <vector>

namespace ovra {

struct TableValue
{
    const wchar_t* subkey; // empty for the key itself
    const wchar_t* name;   // null for the default value
    std::variant<std::wstring, DWORD> data;
};

// How much of a key is ours.
enum class Claim
{
    Whole,
    WhileUntaken, // written while its default value is empty or the table's first value; removed only in the latter
                  // case
    ValuesOnly    // other programs keep their values beside ours
};

struct TableKey
{
    std::wstring path;
    std::vector<TableValue> values;
    Claim claim = Claim::Whole;
};

using KeyTable = std::vector<TableKey>;

// Writes or removes the keys, as far as the registry lets it.
void ApplyKeyTable(const KeyTable& table, bool on);

// Whether writing the table would leave every text as it is.
bool IsKeyTableWritten(const KeyTable& table);

} // namespace ovra
