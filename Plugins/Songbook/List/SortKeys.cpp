#include "Songbook/List/SortKeys.h"

#include "Base/Text.h"

namespace ovra {
namespace {

// A letter stands for itself. Everything else is one of these marks and a number.
constexpr char kAdjoiningNumber = 1; // with no punctuation before it, a number precedes all else
constexpr char kFinalPunctuation = 2;
constexpr char kBelowLetters = 3;
constexpr char kAboveLetters = 'z' + 1;

constexpr std::uint32_t kNumberShift = 256; // ranks small numbers before the letters

void AppendMarked(std::string& keys, char mark, std::int32_t number)
{
    keys += mark;
    AppendNumberKey(keys, number);
}

void AppendRank(std::string& keys, std::int32_t rank)
{
    if (rank >= 'a' && rank <= 'z')
        keys += static_cast<char>(rank);
    else
        AppendMarked(keys, rank < 'a' ? kBelowLetters : kAboveLetters, rank);
}

} // namespace

void AppendNumberKey(std::string& keys, std::int32_t number)
{
    const std::uint32_t biased = static_cast<std::uint32_t>(number) ^ 0x8000'0000;
    for (int shift = 24; shift >= 0; shift -= 8)
        keys += static_cast<char>(biased >> shift);
}

void AppendNaturalKey(std::string& keys, std::wstring_view text)
{
    std::int32_t punctuation = 0; // since the last letter or number
    for (auto unit = text.begin(); unit != text.end();)
    {
        if (IsLetter(*unit))
        {
            keys += static_cast<char>(ToLower(*unit++));
            punctuation = 0;
        }
        else if (IsDigit(*unit))
        {
            std::uint32_t number = 0;
            while (unit != text.end() && IsDigit(*unit))
                number = number * 10 + static_cast<std::uint32_t>(*unit++ - L'0');
            const auto rank = static_cast<std::int32_t>(number - kNumberShift);
            if (punctuation == 0)
                AppendMarked(keys, kAdjoiningNumber, rank);
            else
                AppendRank(keys, rank);
            punctuation = 0;
        }
        else
        {
            ++unit;
            ++punctuation;
        }
    }
    if (punctuation > 0)
        AppendMarked(keys, kFinalPunctuation, punctuation);
}

} // namespace ovra
