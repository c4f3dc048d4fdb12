// The grammar of layer names in version 4: fewer characters set a word apart, and values know no nesting or escapes.
#pragma once

#include <optional>
#include <string>

namespace ovra::v4 {

// "volume" is a word of "volume_increase" and "volume(3)", but not of "volumetb" or "myvolume".
bool MatchKeyword(std::wstring_view name, std::wstring_view keyword);

std::optional<int> ParseIntOption(std::wstring_view keyword, std::wstring_view name);

// The text in parentheses after the keyword, or else after its "_over", "_normal" or "_down" form. Nothing for a text
// of more than 255 characters.
std::optional<std::wstring> ParseTextOption(std::wstring_view keyword, std::wstring_view name);

} // namespace ovra::v4
