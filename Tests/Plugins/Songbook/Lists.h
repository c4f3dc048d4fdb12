// Small playlists written as text: each letter is one entry.
#pragma once

#include "Songbook/List/PlaylistEntry.h"

#include <string_view>

namespace ovra::test {

// The path of "a" is "a.1", that of "A" is "A.2"; so a search for "1" shows the small letters.
inline Entries EntriesOf(std::wstring_view letters)
{
    Entries entries;
    for (const wchar_t letter : letters)
    {
        const std::wstring name{letter};
        entries.push_back(std::make_shared<PlaylistEntry>(name + (letter >= L'a' ? L".1" : L".2"), name, 10));
    }
    return entries;
}

inline std::wstring LettersOf(const Entries& entries)
{
    std::wstring letters;
    for (const EntryPtr& entry : entries)
        letters += entry->m_displayText;
    return letters;
}

} // namespace ovra::test
