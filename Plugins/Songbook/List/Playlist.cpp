/*
 * Keeps all entries in one vector and those that match the search in a second one, in the same
 * relative order, with both indices stored in the entry itself. A change to the entries is
 * followed by renumbering: Renumber rebuilds the rows from a given position on, Reorder rearranges
 * the existing ones, and MoveRows and SetSearch do their own. The observer is told last, when
 * indices and rows agree again. The total of seconds is kept up to date by differences instead of
 * being summed anew.
 */
#include "Songbook/List/Playlist.h"

#include "Base/Path.h"
#include "Base/Text.h"
#include "Songbook/List/EntryPrefetch.h"
#include "Songbook/List/SortKeys.h"

#include <algorithm>

namespace ovra {
namespace {

// Any row marks an entry as shown; Renumber then gives it the right one.
constexpr int kSomeRow = 0;

constexpr std::size_t kTypicalKeySize = 100; // bytes

// Unknown lengths are negative and count as 0. Adding and subtracting must both go through here,
// or the running total would drift.
int KnownSeconds(const PlaylistEntry& entry)
{
    return std::max(entry.m_length, 0);
}

// For a file name this is the whole path, which is enough for Sort to prefetch the text; AppendKey
// cuts the name out.
std::wstring_view KeyTextOf(const PlaylistEntry& entry, SortKey key)
{
    if (key == SortKey::Length)
        return {};
    return key == SortKey::Title ? entry.m_displayText : entry.m_path;
}

// Lengths go in unclamped, so an unknown one (-1, key 7F FF FF FF) sorts before 0 seconds (key 80
// 00 00 00).
void AppendKey(std::string& keys, const PlaylistEntry& entry, SortKey key)
{
    if (key == SortKey::Length)
        AppendNumberKey(keys, entry.m_length);
    else if (key == SortKey::FileName)
        AppendNaturalKey(keys, FileNameOf(entry.m_path));
    else
        AppendNaturalKey(keys, KeyTextOf(entry, key));
}

} // namespace

std::int64_t TotalSecondsOf(const Entries& entries)
{
    std::int64_t total = 0;
    for (const EntryPtr& entry : entries)
        total += KnownSeconds(*entry);
    return total;
}

EntryPtr Playlist::AtRow(int row) const
{
    return row >= 0 && row < GetRowCount() ? m_rows[row] : nullptr;
}

EntryPtr Playlist::Find(std::wstring_view path) const
{
    const auto hasPath = [&](const EntryPtr& entry) { return EqualsNoCase(entry->m_path, path); };
    if (m_current && hasPath(m_current))
        return m_current;
    const auto found = std::ranges::find_if(m_entries, hasPath);
    return found == m_entries.end() ? nullptr : *found;
}

Entries Playlist::FindAll(std::wstring_view path) const
{
    Entries found;
    std::ranges::copy_if(m_entries, std::back_inserter(found),
                         [&](const EntryPtr& entry) { return EqualsNoCase(entry->m_path, path); });
    return found;
}

int Playlist::FindRowByPrefix(std::wstring_view prefix, int firstRow) const
{
    for (int row = std::max(firstRow, 0); row < GetRowCount(); ++row)
    {
        // The row's text is cut to the prefix's length before the comparison; a shorter text is
        // compared whole. The search does not wrap round to the first row.
        if (NaturalCompare(std::wstring_view{m_rows[row]->m_displayText}.substr(0, prefix.size()), prefix) == 0)
            return row;
    }
    return kNowhere;
}

void Playlist::SetCurrentEntry(const EntryPtr& entry)
{
    // `entry` must not be null. The observer is called even if the entry was current already, as
    // when a track repeats.
    m_current = entry;
    m_current->m_played = true;
    if (m_observer)
        m_observer->OnCurrentChanged();
}

void Playlist::SetSearch(std::wstring_view text)
{
    QuickSearch search{text};
    // Searches are equal when their words are, so such a change of text neither rebuilds the rows
    // nor disturbs the observer.
    if (search == m_search)
        return;
    m_search = std::move(search);
    m_rows.clear();
    for (const EntryPtr& entry : m_entries)
    {
        // The count before the push is the row that the entry is about to get.
        entry->m_row = m_search.Matches(*entry) ? GetRowCount() : kNowhere;
        if (entry->IsShown())
            m_rows.push_back(entry);
    }
    NotifyRows(RowChange::Filtered);
}

// The entries must not be listed yet, since each holds just one position and one row. An unlisted
// `before`, such as one removed in the meantime, means the end.
void Playlist::Insert(const Entries& entries, const EntryPtr& before)
{
    const bool append = !before || !before->IsListed();
    const std::size_t position = append ? m_entries.size() : before->m_position;
    // Only whether a row is set matters here: Renumber reads it through IsShown and replaces it
    // with the real number.
    for (const EntryPtr& entry : entries)
        entry->m_row = m_search.Matches(*entry) ? kSomeRow : kNowhere;
    m_entries.insert(m_entries.begin() + position, entries.begin(), entries.end());
    m_totalSeconds += TotalSecondsOf(entries);
    ++m_insertions;
    Renumber(position, append ? RowChange::Appended : RowChange::Edited);
}

void Playlist::Remove(const Entries& entries)
{
    for (const EntryPtr& entry : entries)
    {
        // An entry that is named twice, or is not in the list, is thus not subtracted from the
        // total again.
        if (entry->IsListed())
            m_totalSeconds -= KnownSeconds(*entry);
        entry->m_position = entry->m_row = kNowhere;
    }
    if (m_current && !m_current->IsListed())
        m_current.reset();
    // Clear passes m_entries itself as `entries`, so the vector may change only now that the loop
    // over it is done. The marks set above let one pass remove everything.
    std::erase_if(m_entries, [](const EntryPtr& entry) { return !entry->IsListed(); });
    Renumber(0, RowChange::Edited);
}

void Playlist::Clear()
{
    Remove(m_entries);
}

int Playlist::MoveRows(const Entries& moving, int distance)
{
    if (moving.empty())
        return 0;
    // The block stops as a whole at either end. In rows A B C D E, moving B and C by 5 is cut to 4
    // - 2 = 2. This relies on `moving` being shown and in row order.
    distance = std::clamp(distance, -moving.front()->m_row, GetRowCount() - 1 - moving.back()->m_row);
    if (distance == 0)
        return 0;

    // The moving entries take their new rows, and the others of that stretch fill the gaps in their old order.
    const int first = moving.front()->m_row + std::min(distance, 0);
    // In that example the stretch is rows 1 to 4. B and C go to places 2 and 3 of `order`, D and E
    // fill 0 and 1, and the rows become A D E B C.
    const int last = moving.back()->m_row + std::max(distance, 0);
    Entries order(last - first + 1);
    std::vector<bool> moves(order.size());
    for (const EntryPtr& entry : moving)
    {
        order[entry->m_row + distance - first] = entry;
        moves[entry->m_row - first] = true;
    }
    std::vector<int> positions;
    auto gap = order.begin();
    for (int row = first; row <= last; ++row)
    {
        // The stretch's positions are noted before they are overwritten. Handing them out again in
        // row order leaves hidden entries in between where they are.
        positions.push_back(m_rows[row]->m_position);
        // The search resumes at the last gap, so filling them all takes a single walk through
        // `order`.
        if (!moves[row - first])
            *(gap = std::find(gap, order.end(), nullptr)) = m_rows[row];
    }

    for (int row = first; row <= last; ++row)
    {
        const EntryPtr& entry = order[row - first];
        entry->m_row = row;
        entry->m_position = positions[row - first];
        // `order` holds its own pointers, so overwriting a row here cannot release an entry that
        // is still to be placed.
        m_entries[entry->m_position] = m_rows[row] = entry;
    }
    ++m_revision;
    ++m_reorders;
    NotifyRows(RowChange::Reordered);
    return distance;
}

void Playlist::Sort(SortKey key)
{
    std::string keys;
    keys.reserve(m_entries.size() * kTypicalKeySize);
    std::vector<std::size_t> bounds{0};
    bounds.reserve(m_entries.size() + 1);
    for (std::size_t position = 0; position < m_entries.size(); ++position)
    {
        // An entry is fetched two steps ahead and its text one step ahead, because finding the
        // text requires reading the entry first.
        if (position + 2 * kLookAhead < m_entries.size())
            __builtin_prefetch(m_entries[position + 2 * kLookAhead].get());
        if (position + kLookAhead < m_entries.size())
            PrefetchText(KeyTextOf(*m_entries[position + kLookAhead], key));
        AppendKey(keys, *m_entries[position], key);
        bounds.push_back(keys.size());
    }

    Entries sorted;
    sorted.reserve(m_entries.size());
    for (const int position : OrderOfKeys(keys, bounds))
        sorted.push_back(std::move(m_entries[position]));
    m_entries = std::move(sorted);
    Reorder();
}

void Playlist::Mix(std::mt19937& random)
{
    // Hidden entries are shuffled along, and the played marks stay as they are.
    std::ranges::shuffle(m_entries, random);
    Reorder();
}

void Playlist::SetLength(PlaylistEntry& entry, int seconds)
{
    // The total covers listed entries only, so an unlisted one must not alter it. Going from
    // unknown to 200 seconds subtracts 0 and adds 200.
    if (!entry.IsListed() || entry.m_length == seconds)
        return;
    m_totalSeconds -= KnownSeconds(entry);
    entry.m_length = seconds;
    m_totalSeconds += KnownSeconds(entry);
    ++m_revision;
    NotifyEntry(entry);
}

void Playlist::SetTags(PlaylistEntry& entry, EntryTags tags)
{
    // The entry keeps its row, or stays hidden, whatever the new texts say; matching happens on
    // insertion and when the search changes.
    entry.SetTags(std::move(tags));
    ++m_revision;
    NotifyEntry(entry);
}

void Playlist::SetFailed(PlaylistEntry& entry, bool failed)
{
    // The revision stays the same, unlike with lengths and tags.
    entry.m_failed = failed;
    NotifyEntry(entry);
}

// The entries before `firstPosition` are untouched, so appending costs nothing for those already there.
void Playlist::Renumber(std::size_t firstPosition, RowChange change)
{
    const auto untouched = [&](const EntryPtr& row) {
        return static_cast<std::size_t>(row->m_position) < firstPosition;
    };
    // The rows ascend by their old positions, so the untouched ones come first and a binary search
    // finds their end. A removed entry's kNowhere turns into a huge unsigned value and falls
    // behind it.
    m_rows.erase(std::ranges::partition_point(m_rows, untouched), m_rows.end());
    for (std::size_t position = firstPosition; position < m_entries.size(); ++position)
    {
        PlaylistEntry& entry = *m_entries[position];
        entry.m_position = static_cast<int>(position);
        if (entry.IsShown())
        {
            entry.m_row = GetRowCount();
            m_rows.push_back(m_entries[position]);
        }
    }
    ++m_revision;
    NotifyRows(change);
}

// The rows are moved to their new places rather than copied, which leaves the entries' shared counts untouched: in a
// long mixed list, each of those would be a wait for memory.
void Playlist::Reorder()
{
    Entries rows;
    rows.reserve(m_rows.size());
    for (std::size_t position = 0; position < m_entries.size(); ++position)
    {
        if (position + kLookAhead < m_entries.size())
            __builtin_prefetch(&m_entries[position + kLookAhead]->m_position);
        PlaylistEntry& entry = *m_entries[position];
        entry.m_position = static_cast<int>(position);
        if (entry.IsShown())
        {
            // m_row still holds the old row here and has to be read before the next line replaces
            // it.
            rows.push_back(std::move(m_rows[entry.m_row]));
            entry.m_row = static_cast<int>(rows.size()) - 1;
        }
    }
    m_rows = std::move(rows);
    ++m_revision;
    ++m_reorders;
    NotifyRows(RowChange::Reordered);
}

void Playlist::NotifyRows(RowChange change)
{
    if (m_observer)
        m_observer->OnRowsChanged(change);
}

void Playlist::NotifyEntry(const PlaylistEntry& entry)
{
    if (m_observer)
        m_observer->OnEntryChanged(entry);
}

} // namespace ovra
