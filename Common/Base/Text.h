// Comparing, cutting, replacing and formatting text. Letters, digits and case mean ASCII only, so no result depends
// on the user's locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ovra {

inline constexpr std::wstring_view kBlanks = L" \t";

constexpr bool IsDigit(wchar_t unit)
{
    return unit >= L'0' && unit <= L'9';
}

constexpr bool IsLetter(wchar_t unit)
{
    return (unit >= L'A' && unit <= L'Z') || (unit >= L'a' && unit <= L'z');
}

constexpr wchar_t ToLower(wchar_t unit)
{
    return unit >= L'A' && unit <= L'Z' ? static_cast<wchar_t>(unit - L'A' + L'a') : unit;
}

constexpr bool CharEqualsNoCase(wchar_t a, wchar_t b)
{
    return ToLower(a) == ToLower(b);
}

constexpr const wchar_t* BoolText(bool value)
{
    return value ? L"true" : L"false";
}

std::wstring ToLower(std::wstring_view text);

bool EqualsNoCase(std::wstring_view a, std::wstring_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::wstring_view text, std::wstring_view suffix);

// The first position of the pattern, or npos.
std::size_t FindNoCase(std::wstring_view text, std::wstring_view pattern);
bool ContainsNoCase(std::wstring_view text, std::wstring_view pattern);

// Orders the keys of a map or set without regard to case.
struct LessNoCase
{
    using is_transparent = void;
    bool operator()(std::wstring_view a, std::wstring_view b) const;
};

// The order of every sorted list of names: -1, 0 or 1. "Track 2" comes before "Track 10", and case, blanks and
// punctuation make no difference. It is not transitive for all texts: sort with std::stable_sort, which stays inside
// its range whatever the order says.
int NaturalCompare(std::wstring_view a, std::wstring_view b);

// The results are views into the text.
std::wstring_view Trim(std::wstring_view text, std::wstring_view set = kBlanks);
std::string_view TrimNarrow(std::string_view text, std::string_view set = " \t");

// Cuts the text at any of the delimiters. Each leading delimiter gives an empty field; after a field, a single
// delimiter gives none and a longer run one for each of its delimiters.
std::vector<std::wstring> Split(std::wstring_view text, std::wstring_view delimiters);
std::vector<std::string> SplitNarrow(std::string_view text, std::string_view delimiters);

// The first occurrence only; false when there is none. An empty `from` matches nothing.
bool ReplaceFirst(std::wstring& text, std::wstring_view from, std::wstring_view to);
bool ReplaceFirst(std::string& text, std::string_view from, std::string_view to);

// An empty `from` matches nothing, and inserted text is never searched again.
void ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to);
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

// What stands between the first key at or after the anchor and the next terminator; empty when one is missing.
std::wstring ExtractValue(std::wstring_view text, std::wstring_view anchor, std::wstring_view key,
                          std::wstring_view terminator);

// "03:25", or from an hour on "01:03:25".
std::wstring FormatDuration(std::uint64_t seconds);

namespace detail {
std::wstring Format(const wchar_t* format, ...);
}

// printf-style formatting, cut at 8095 characters. Wide texts are passed as pointers and written with %ls.
template <typename... Arguments>
std::wstring FormatString(const wchar_t* format, Arguments... arguments)
{
    static_assert((std::is_scalar_v<Arguments> && ...), "pass a string's c_str()");
    return detail::Format(format, arguments...);
}

} // namespace ovra
