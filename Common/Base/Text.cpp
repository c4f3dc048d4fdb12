/*
 * Compares, searches, cuts and formats text, with the logic for wide and narrow strings held once
 * in templates that the public overloads call. Comparisons without case fold one unit at a time
 * and never change the length. NaturalCompare works on two views that shrink from the front:
 * SkipCommonStart shortens them once, then each round lines them up with SkipPunctuation and
 * weighs one key from each, taken by TakeSortKey.
 */
#include "Base/Text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cwchar>

namespace ovra {
namespace {

constexpr std::size_t kMaxFormatted = 8095;

bool IsLetterOrDigit(wchar_t unit)
{
    return IsLetter(unit) || IsDigit(unit);
}

// Takes the digits at the start of the text. The value wraps at 32 bits.
std::uint32_t ParseNumber(std::wstring_view& text)
{
    std::uint32_t value = 0;
    for (; !text.empty() && IsDigit(text.front()); text.remove_prefix(1))
        value = value * 10 + static_cast<std::uint32_t>(text.front() - L'0');
    return value;
}

// Takes one number or one letter. Numbers are shifted down so that small ones come before every letter.
std::int32_t TakeSortKey(std::wstring_view& text)
{
    // The subtraction wraps below zero and the cast makes it negative: 2 becomes -254 and 10
    // becomes -246, both below the 97 of "a". The text must not be empty here.
    if (IsDigit(text.front()))
        return static_cast<std::int32_t>(ParseNumber(text) - 256);
    const wchar_t letter = ToLower(text.front());
    text.remove_prefix(1);
    return letter;
}

// Moves both texts on, in step, until both start with a letter or digit or one runs out.
void SkipPunctuation(std::wstring_view& a, std::wstring_view& b)
{
    // A text already at a letter or digit waits while the other moves on. Each round shortens at
    // least one of them, so the loop ends.
    while (!a.empty() && !b.empty() && !(IsLetterOrDigit(a.front()) && IsLetterOrDigit(b.front())))
    {
        a.remove_prefix(IsLetterOrDigit(a.front()) ? 0 : 1);
        b.remove_prefix(IsLetterOrDigit(b.front()) ? 0 : 1);
    }
}

// Paths mostly begin alike, and what two texts share up to a letter cannot decide their order.
void SkipCommonStart(std::wstring_view& a, std::wstring_view& b)
{
    std::size_t shared = std::ranges::mismatch(a, b).in1 - a.begin();
    // A cut inside a number would compare only its tail. "Track 10" and "Track 1b" share "Track
    // 1", but going back to "Track" lets 10 be weighed against 1, not "0" against "b".
    while (shared > 0 && !IsLetter(a[shared - 1]))
        --shared;
    a.remove_prefix(shared);
    b.remove_prefix(shared);
}

template <typename View>
View TrimView(View text, View set)
{
    const std::size_t first = text.find_first_not_of(set);
    // Once a unit outside the set is found, the search from the back finds one as well, so the
    // length is at least 1.
    return first == View::npos ? View{} : text.substr(first, text.find_last_not_of(set) - first + 1);
}

template <typename View, typename String = std::basic_string<typename View::value_type>>
std::vector<String> SplitView(View text, View delimiters)
{
    if (text.empty())
        return {};
    std::size_t start = text.find_first_not_of(delimiters);
    // Nothing but delimiters: two of them give three empty fields.
    if (start == View::npos)
        return std::vector<String>(text.size() + 1);

    // As many empty fields as there are leading delimiters.
    std::vector<String> fields(start);
    while (start < text.size())
    {
        const std::size_t end = std::min(text.find_first_of(delimiters, start), text.size());
        fields.emplace_back(text.substr(start, end - start));
        start = std::min(text.find_first_not_of(delimiters, end), text.size());
        // "a,,b" has a run of 2 after "a" and gives "a", two empty fields and "b"; "a,b" gives
        // just two fields. A single delimiter at the very end adds nothing.
        if (const std::size_t run = start - end; run > 1)
            fields.resize(fields.size() + run);
    }
    return fields;
}

template <typename String, typename View>
bool ReplaceOnce(String& text, View from, View to)
{
    // An empty pattern would be found at 0, and `to` would be inserted there.
    const std::size_t found = from.empty() ? String::npos : text.find(from);
    if (found == String::npos)
        return false;
    text.replace(found, from.size(), to);
    return true;
}

template <typename String, typename View>
void ReplaceEvery(String& text, View from, View to)
{
    // An empty pattern would be found at `start` again and again, and the loop below would not
    // end.
    if (from.empty())
        return;
    String result;
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(from, start)) != String::npos; start = found + from.size())
        result.append(text, start, found - start).append(to);
    // `start` is still 0 only if nothing was found, and the text is then left untouched. Otherwise
    // the rest after the last match is added.
    if (start != 0)
        text = std::move(result.append(text, start));
}

} // namespace

std::wstring ToLower(std::wstring_view text)
{
    std::wstring lower{text};
    for (wchar_t& unit : lower)
        unit = ToLower(unit);
    return lower;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b)
{
    // Given both ends, std::equal finds texts of different length unequal and does not read past
    // the shorter.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), CharEqualsNoCase);
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), CharEqualsNoCase);
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix)
{
    // substr stops at the end of a text shorter than the prefix, and the lengths then differ.
    return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::wstring_view text, std::wstring_view suffix)
{
    // The size is tested first, since the subtraction would wrap for a text shorter than the
    // suffix.
    return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::size_t FindNoCase(std::wstring_view text, std::wstring_view pattern)
{
    const auto found = std::search(text.begin(), text.end(), pattern.begin(), pattern.end(),
                                   [](wchar_t a, wchar_t b) { return CharEqualsNoCase(a, b); });
    // An empty pattern in an empty text is also found at the end, yet counts as a match at 0.
    if (found == text.end() && !pattern.empty())
        return std::wstring_view::npos;
    return static_cast<std::size_t>(found - text.begin());
}

bool ContainsNoCase(std::wstring_view text, std::wstring_view pattern)
{
    return FindNoCase(text, pattern) != std::wstring_view::npos;
}

bool LessNoCase::operator()(std::wstring_view a, std::wstring_view b) const
{
    // "ABC" and "abc" are each not less than the other, so a set or map takes them for one key.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](wchar_t x, wchar_t y) { return ToLower(x) < ToLower(y); });
}

int NaturalCompare(std::wstring_view a, std::wstring_view b)
{
    // For "Track 2" and "Track 10" this leaves " 2" and " 10"; the blanks are skipped, and the
    // keys -254 and -246 give -1.
    SkipCommonStart(a, b);
    while (!a.empty() && !b.empty())
    {
        if (IsDigit(a.front()) != IsDigit(b.front()))
            return IsDigit(a.front()) ? -1 : 1;
        SkipPunctuation(a, b);
        // Skipping may have used up a text, and TakeSortKey reads the first unit without asking.
        if (a.empty() || b.empty())
            break;
        const std::int32_t keyA = TakeSortKey(a);
        const std::int32_t keyB = TakeSortKey(b);
        if (keyA != keyB)
            return keyA < keyB ? -1 : 1;
    }
    // The text that ran out first comes first: "Track" against "Track 2" gives 0 - 1. If both ran
    // out, they are equal.
    return int{b.empty()} - int{a.empty()};
}

std::wstring_view Trim(std::wstring_view text, std::wstring_view set)
{
    return TrimView(text, set);
}

std::string_view TrimNarrow(std::string_view text, std::string_view set)
{
    return TrimView(text, set);
}

std::vector<std::wstring> Split(std::wstring_view text, std::wstring_view delimiters)
{
    return SplitView(text, delimiters);
}

std::vector<std::string> SplitNarrow(std::string_view text, std::string_view delimiters)
{
    return SplitView(text, delimiters);
}

bool ReplaceFirst(std::wstring& text, std::wstring_view from, std::wstring_view to)
{
    return ReplaceOnce(text, from, to);
}

bool ReplaceFirst(std::string& text, std::string_view from, std::string_view to)
{
    return ReplaceOnce(text, from, to);
}

void ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to)
{
    ReplaceEvery(text, from, to);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    ReplaceEvery(text, from, to);
}

std::wstring ExtractValue(std::wstring_view text, std::wstring_view anchor, std::wstring_view key,
                          std::wstring_view terminator)
{
    // A missing anchor gives npos as the place to start from, where no key is found either, so one
    // test covers both.
    const std::size_t keyStart = text.find(key, text.find(anchor));
    if (keyStart == std::wstring_view::npos)
        return {};
    const std::wstring_view rest = text.substr(keyStart + key.size());
    const std::size_t end = rest.find(terminator);
    // With the anchor "song", the key "id=" and the terminator ";", the text "song id=7;" gives
    // "7". A value that is not closed gives an empty text, not the rest.
    return end == std::wstring_view::npos ? std::wstring{} : std::wstring{rest.substr(0, end)};
}

std::wstring FormatDuration(std::uint64_t seconds)
{
    const auto padded = [](std::uint64_t number) { return (number < 10 ? L"0" : L"") + std::to_wstring(number); };
    // 3725 seconds give "01:" here, then "02:05". Hours are not wrapped into days, so 100 of them
    // show as "100:".
    const std::wstring hours = seconds < 3600 ? L"" : padded(seconds / 3600) + L':';
    return hours + padded(seconds / 60 % 60) + L':' + padded(seconds % 60);
}

std::wstring detail::Format(const wchar_t* format, ...)
{
    wchar_t buffer[kMaxFormatted + 1];
    // If formatting fails before it writes anything, the result is an empty text.
    buffer[0] = L'\0';
    va_list arguments;
    va_start(arguments, format);
    std::vswprintf(buffer, kMaxFormatted + 1, format, arguments);
    va_end(arguments);
    // Ends the text even if the call filled the buffer without a closing null.
    buffer[kMaxFormatted] = L'\0';
    return buffer;
}

} // namespace ovra
