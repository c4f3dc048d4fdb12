/*
 * Packs and unpacks a row as literal stretches and runs, each behind a header byte, by taking
 * pieces off the front until the input or the unpacked row is used up.
 */
#include "Skin/Document/PackBits.h"

#include <algorithm>

namespace ovra {
namespace {

// A header below this announces header + 1 literal bytes; one above it, 257 - header copies of the next byte.
constexpr std::uint8_t kNoOperation = 128;
constexpr std::size_t kLongestRun = 128;
constexpr std::size_t kShortestRepeat = 3;

std::size_t CountRepeats(ByteView bytes, std::size_t limit)
{
    std::size_t count = 1;
    while (count < std::min(bytes.size(), limit) && bytes[count] == bytes[0])
        ++count;
    return count;
}

} // namespace

void UnpackRow(ByteView packed, std::span<std::uint8_t> row)
{
    // Two bytes are the least that can give output, so packed[0] still exists after the header is
    // removed. A no-operation header is just dropped.
    while (packed.size() > 1 && !row.empty())
    {
        const std::size_t header = packed[0];
        packed = packed.subspan(1);
        if (header < kNoOperation)
        {
            const std::size_t count = std::min({header + 1, packed.size(), row.size()});
            std::copy_n(packed.begin(), count, row.begin());
            packed = packed.subspan(count);
            row = row.subspan(count);
        }
        else if (header > kNoOperation)
        {
            const std::size_t count = std::min(257 - header, row.size());
            std::fill_n(row.begin(), count, packed[0]);
            packed = packed.subspan(1);
            row = row.subspan(count);
        }
    }
    std::ranges::fill(row, 0);
}

void PackRow(ByteView row, Bytes& packed)
{
    while (!row.empty())
    {
        std::size_t count = CountRepeats(row, kLongestRun);
        if (count >= kShortestRepeat)
        {
            packed.push_back(static_cast<std::uint8_t>(257 - count));
            packed.push_back(row[0]);
        }
        else
        {
            // The literal grows until a run of three begins, as breaking off for two equal bytes
            // saves nothing: A B B C C C becomes header 2 with A B B, then header 257 - 3 = 254
            // with C.
            while (count < std::min(row.size(), kLongestRun) &&
                   CountRepeats(row.subspan(count), kShortestRepeat) < kShortestRepeat)
                ++count;
            packed.push_back(static_cast<std::uint8_t>(count - 1));
            packed.insert(packed.end(), row.begin(), row.begin() + count);
        }
        row = row.subspan(count);
    }
}

} // namespace ovra
