// The filter of the search box: every word must occur in one of an entry's texts, in any case.
#pragma once

#include "Songbook/List/PlaylistEntry.h"

#include <string_view>

namespace ovra {

class QuickSearch
{
public:
    explicit QuickSearch(std::wstring_view text = {});

    bool Matches(const PlaylistEntry& entry) const;

    bool operator==(const QuickSearch&) const = default;

private:
    std::vector<std::wstring> m_words;
};

} // namespace ovra
