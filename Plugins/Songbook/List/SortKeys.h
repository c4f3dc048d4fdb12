// Keys whose bytes, compared one by one, give a sort order. A long list is sorted much faster by keys that are made
// once and lie side by side than by taking its texts apart anew in every comparison.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ovra {

void AppendNumberKey(std::string& keys, std::int32_t number);

// In the order of NaturalCompare.
void AppendNaturalKey(std::string& keys, std::wstring_view text);

// The keys' indices in sorted order; equal keys keep theirs. Key i runs from `bounds[i]` to `bounds[i + 1]`.
std::vector<int> OrderOfKeys(std::string_view keys, const std::vector<std::size_t>& bounds);

} // namespace ovra
