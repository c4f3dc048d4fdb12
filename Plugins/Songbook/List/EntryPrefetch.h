// A long list, once mixed or sorted, lies all over memory, and a pass that waits for each entry in turn costs ever more
// per entry as the list outgrows the cache. Such a pass asks for the entries a few steps ahead of their turn, so that
// the waits overlap: the entry itself two look-aheads on, and its texts one look-ahead on, when it is at hand. The
// passes write their requests out: GCC 12 was seen to drop them from a template that took the texts to ask for.
#pragma once

#include <cstddef>
#include <string_view>

namespace ovra {

inline constexpr std::size_t kLookAhead = 8; // entries

inline void PrefetchText(std::wstring_view text)
{
    constexpr std::size_t kLine = 64; // bytes
    const auto* const bytes = reinterpret_cast<const char*>(text.data());
    for (std::size_t offset = 0; offset < text.size() * sizeof(wchar_t); offset += kLine)
        __builtin_prefetch(bytes + offset);
}

} // namespace ovra
