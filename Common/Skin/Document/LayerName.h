// The grammar of layer names. A name says what its layer is with whole words ("animation") and with words that carry a
// value in parentheses ("fs(12)"). These rules are the skin format, quirks included: words are found inside values too.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ovra {

// The characters that may stand next to a whole word.
struct WordBoundaries
{
    std::wstring_view before = L" )-<>/";
    std::wstring_view after = L" (_-<>";
};

// Case-sensitive. "play" is a word of "play_over" but not of "playlist"; "over" is a word of neither.
bool HasKeyword(std::wstring_view name, std::wstring_view keyword, const WordBoundaries& boundaries = {});

// The text in parentheses after the keyword or after its "_over", "_normal" or "_down" form. Parentheses nest, a
// backslash escapes the next character, and a value that is never closed runs to the end of the name.
std::optional<std::wstring> GetKeywordText(std::wstring_view name, std::wstring_view keyword);

// The leading integer (0 without one) of a closed value of at most eight characters.
std::optional<int> GetKeywordInt(std::wstring_view name, std::wstring_view keyword,
                                 const WordBoundaries& boundaries = {});

} // namespace ovra
