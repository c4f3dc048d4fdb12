/*
 * Searches layer names for keywords and takes out the values that stand in parentheses behind
 * them. HasKeyword is the gate: both value readers call it first and give nothing when the keyword
 * is nowhere a whole word. They then search the name again on their own, so the occurrence that
 * supplies the value need not be the one that passed the gate.
 */
#include "Skin/Document/LayerName.h"

#include <algorithm>
#include <cwchar>

namespace ovra {
namespace {

constexpr std::size_t kNotFound = std::wstring_view::npos;
constexpr std::size_t kSignificantLength = 256; // what follows a word beyond this is not looked at
constexpr std::size_t kMaxIntegerLength = 8;
constexpr std::wstring_view kValueOpeners[] = {L"(", L"_over(", L"_normal(", L"_down("};

// `text` starts behind the opening parenthesis.
std::wstring ReadValue(std::wstring_view text)
{
    std::wstring value;
    int depth = 0;
    bool escaped = false;
    for (const wchar_t c : text)
    {
        if (escaped)
        {
            escaped = false;
        }
        else if (c == L'\\')
        {
            escaped = true;
            continue;
        }
        else if (c == L'(')
        {
            ++depth;
        }
        else if (c == L')' && depth-- == 0)
        {
            // Reached only at depth 0. An inner closing parenthesis lowers the depth and is kept,
            // so "a(b)c)" gives "a(b)c".
            break;
        }
        value += c;
    }
    return value;
}

} // namespace

bool HasKeyword(std::wstring_view name, std::wstring_view keyword, const WordBoundaries& boundaries)
{
    for (std::size_t at = name.find(keyword); at != kNotFound; at = name.find(keyword, at + 1))
    {
        const std::size_t end = at + keyword.size();
        const bool starts = at == 0 || boundaries.before.find(name[at - 1]) != kNotFound;
        // The length test comes first so that name[end] is read only inside the name. In
        // "play_over", "play" ends at 4, where '_' may follow a word; "over" starts at 5, and '_'
        // may not precede one.
        const bool ends =
            end >= std::min(name.size(), kSignificantLength) || boundaries.after.find(name[end]) != kNotFound;
        if (starts && ends)
            return true;
    }
    return false;
}

std::optional<std::wstring> GetKeywordText(std::wstring_view name, std::wstring_view keyword)
{
    if (!HasKeyword(name, keyword))
        return std::nullopt;

    // The value belongs to the first occurrence that has one, whether or not that is the whole word.
    for (std::size_t at = name.find(keyword); at != kNotFound; at = name.find(keyword, at + 1))
    {
        const std::wstring_view rest = name.substr(at + keyword.size());
        for (const std::wstring_view opener : kValueOpeners)
        {
            if (rest.starts_with(opener))
                return ReadValue(rest.substr(opener.size()));
        }
    }
    return std::nullopt;
}

std::optional<int> GetKeywordInt(std::wstring_view name, std::wstring_view keyword, const WordBoundaries& boundaries)
{
    if (!HasKeyword(name, keyword, boundaries))
        return std::nullopt;

    // Whatever follows the first occurrence is taken for the opening parenthesis.
    const std::size_t start = name.find(keyword) + keyword.size() + 1;
    // For "fs(12)" start is 3 and end is 5, leaving "12". When the name ends with the keyword,
    // start lies beyond the end and nothing is found.
    const std::size_t end = name.find(L')', start);
    if (end == kNotFound || end - start > kMaxIntegerLength)
        return std::nullopt;

    const std::wstring digits{name.substr(start, end - start)};
    return static_cast<int>(std::wcstol(digits.c_str(), nullptr, 10));
}

} // namespace ovra
