/*
 * Splits the search text into lower-case words and checks that each occurs in some text of an
 * entry, so different words may match different texts. Without words, every entry matches.
 */
#include "Songbook/List/QuickSearch.h"

#include "Base/Text.h"

#include <algorithm>

namespace ovra {

QuickSearch::QuickSearch(std::wstring_view text) : m_words(Split(ToLower(text), L" "))
{
    // Extra blanks must not make two searches with the same words unequal.
    std::erase(m_words, L"");
}

bool QuickSearch::Matches(const PlaylistEntry& entry) const
{
    const std::wstring_view texts[] = {entry.m_displayText, entry.m_path,   entry.m_album,
                                       entry.m_genre,       entry.m_artist, entry.m_title};
    return std::ranges::all_of(m_words, [&](std::wstring_view word) {
        return std::ranges::any_of(texts, [&](std::wstring_view text) { return ContainsNoCase(text, word); });
    });
}

} // namespace ovra
