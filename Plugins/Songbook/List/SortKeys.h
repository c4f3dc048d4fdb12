// Keys whose bytes, compared one by one, give a sort order. A long list is sorted much faster by keys that are made
// once and lie side by side than by taking its texts apart anew in every comparison.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ovra {

void AppendNumberKey(std::string& keys, std::int32_t number);

// In the order of NaturalCompare.
void AppendNaturalKey(std::string& keys, std::wstring_view text);

} // namespace ovra
