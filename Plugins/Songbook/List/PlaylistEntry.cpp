/*
 * Builds entries, fills in their tags and makes unlisted copies of them. Without a display text
 * from the tags, an entry goes by its file name without extension, or by the full address of a
 * stream.
 */
#include "Songbook/List/PlaylistEntry.h"

#include "Base/Path.h"

namespace ovra {
namespace {

std::wstring PlainNameOf(std::wstring_view path)
{
    return std::wstring{IsAddress(path) ? path : FileNameOf(WithoutExtension(path))};
}

} // namespace

// The name is taken from m_path, as `path` has been moved from by then. This needs m_path to be
// declared before m_displayText.
PlaylistEntry::PlaylistEntry(std::wstring path)
    : m_path(std::move(path)), m_displayText(PlainNameOf(m_path)), m_awaitsTags(true)
{}

PlaylistEntry::PlaylistEntry(std::wstring path, std::wstring displayText, int length)
    : m_path(std::move(path)), m_displayText(std::move(displayText)), m_length(length)
{}

void PlaylistEntry::SetTags(EntryTags tags)
{
    m_displayText = tags.displayText.empty() ? PlainNameOf(m_path) : std::move(tags.displayText);
    m_title = std::move(tags.title);
    m_artist = std::move(tags.artist);
    m_album = std::move(tags.album);
    m_genre = std::move(tags.genre);
    m_awaitsTags = false;
}

Entries CopyOf(const Entries& entries)
{
    Entries copies;
    copies.reserve(entries.size());
    for (const EntryPtr& entry : entries)
    {
        const EntryPtr& copy = copies.emplace_back(std::make_shared<PlaylistEntry>(*entry));
        // The copy took over the original's indices, which would make it look listed.
        copy->m_position = copy->m_row = kNowhere;
    }
    return copies;
}

// The caller has to move its vector in; a copied one holds every entry a second time, and all
// would be duplicated.
Entries Unshared(Entries entries)
{
    for (EntryPtr& entry : entries)
    {
        // A shared entry may still be listed elsewhere, and resetting its indices would corrupt
        // that list.
        if (entry.use_count() > 1)
            entry = std::make_shared<PlaylistEntry>(*entry);
        entry->m_position = entry->m_row = kNowhere;
    }
    return entries;
}

} // namespace ovra
