#include "Songbook/List/SortKeys.h"

#include "Base/Text.h"
#include "Songbook/List/EntryPrefetch.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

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

// Padded with zeros, which no letter or mark is, so a key precedes those that it is the start of.
std::uint64_t SliceOf(std::string_view key, std::size_t offset)
{
    std::uint64_t slice = 0;
    for (std::size_t i = offset; i < offset + sizeof slice; ++i)
        slice = slice << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0);
    return slice;
}

using Item = std::pair<std::uint64_t, int>; // a slice, and its key's index

// Below this, a comparison sort is quicker than counting.
constexpr std::size_t kFewestForCounting = 1024;

// By slice and then by index, as the comparison of the pairs would give; the indices in a group ascend. A long group is
// sorted a byte at a time from the last, stably, so that its cost grows with its size alone. A byte that all share is
// skipped.
void SortBySlice(std::span<Item> group, std::vector<Item>& spare)
{
    if (group.size() < kFewestForCounting)
    {
        std::ranges::sort(group);
        return;
    }
    constexpr int kBytes = sizeof(std::uint64_t);
    std::array<std::array<std::size_t, 256>, kBytes> counts{};
    for (const Item& item : group)
    {
        for (int byte = 0; byte < kBytes; ++byte)
            ++counts[byte][item.first >> 8 * byte & 0xFF];
    }

    spare.resize(group.size());
    std::span<Item> from = group;
    std::span<Item> to = spare;
    for (int byte = 0; byte < kBytes; ++byte)
    {
        std::array<std::size_t, 256>& places = counts[byte];
        if (std::ranges::find(places, group.size()) != places.end())
            continue;
        std::size_t place = 0;
        for (std::size_t& count : places)
            place += std::exchange(count, place);
        for (const Item& item : from)
            to[places[item.first >> 8 * byte & 0xFF]++] = item;
        std::swap(from, to);
    }
    if (from.data() != group.data())
        std::ranges::copy(from, group.begin());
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

// Eight bytes at a time: a group is sorted by one slice, and those that share it form a group for the next. The
// comparisons thus never leave one small array, however much memory the keys take.
std::vector<int> OrderOfKeys(std::string_view keys, const std::vector<std::size_t>& bounds)
{
    std::vector<Item> items(bounds.size() - 1);
    std::vector<Item> spare;
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].second = static_cast<int>(i);

    std::vector<std::pair<std::span<Item>, std::size_t>> groups{{items, 0}};
    while (!groups.empty())
    {
        const auto [group, offset] = groups.back();
        groups.pop_back();
        bool keysGoOn = false;
        for (std::size_t i = 0; i < group.size(); ++i)
        {
            // Once the first slices have sorted the keys, they are read all over memory.
            if (i + kLookAhead < group.size())
                __builtin_prefetch(keys.data() + bounds[group[i + kLookAhead].second] + offset);
            auto& [slice, index] = group[i];
            const std::string_view key = keys.substr(bounds[index], bounds[index + 1] - bounds[index]);
            slice = SliceOf(key, offset);
            keysGoOn |= key.size() > offset + sizeof slice;
        }
        if (!std::ranges::is_sorted(group))
            SortBySlice(group, spare);

        for (auto first = group.begin(); keysGoOn && first != group.end();)
        {
            const auto end =
                std::find_if(first, group.end(), [&](const Item& item) { return item.first != first->first; });
            if (end - first > 1)
                groups.push_back({{first, end}, offset + sizeof first->first});
            first = end;
        }
    }

    std::vector<int> order(items.size());
    std::ranges::transform(items, order.begin(), &Item::second);
    return order;
}

} // namespace ovra
