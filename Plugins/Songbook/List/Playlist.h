// The ordered entries, the rows that the search shows of them, and the entry that is playing. It knows no window and
// no player: a view follows it through PlaylistObserver.
#pragma once

#include "Songbook/List/QuickSearch.h"

#include <cstdint>
#include <random>

namespace ovra {

enum class SortKey
{
    Title,
    FileName,
    Path,
    Length
};

enum class RowChange
{
    Appended, // the rows that were there are where they were
    Edited,   // entries came or went
    Reordered,
    Filtered
};

class PlaylistObserver
{
public:
    virtual void OnRowsChanged(RowChange change) = 0;
    virtual void OnEntryChanged(const PlaylistEntry& entry) = 0;
    virtual void OnCurrentChanged() = 0;

protected:
    ~PlaylistObserver() = default;
};

class Playlist
{
public:
    void SetObserver(PlaylistObserver* observer) { m_observer = observer; }

    const Entries& GetEntries() const { return m_entries; }
    const Entries& GetRows() const { return m_rows; }
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    EntryPtr AtRow(int row) const; // null outside the rows
    std::int64_t GetTotalSeconds() const { return m_totalSeconds; }

    // Grows with every change to what a playlist file would hold.
    std::uint64_t GetRevision() const { return m_revision; }

    // Grows whenever entries are added.
    std::uint64_t GetInsertionCount() const { return m_insertions; }

    // Grows whenever entries are put in another order.
    std::uint64_t GetReorderCount() const { return m_reorders; }

    // Paths match in any case. Of several entries the current one goes first.
    EntryPtr Find(std::wstring_view path) const;
    Entries FindAll(std::wstring_view path) const;

    // The first row from `firstRow` on whose text starts with the prefix, or kNowhere.
    int FindRowByPrefix(std::wstring_view prefix, int firstRow) const;

    const EntryPtr& GetCurrentEntry() const { return m_current; }
    void SetCurrentEntry(const EntryPtr& entry); // marks it played

    void SetSearch(std::wstring_view text);

    // At the end unless `before` is listed.
    void Insert(const Entries& entries, const EntryPtr& before = nullptr);
    void Remove(const Entries& entries);
    void Clear();

    // Moves shown entries, given in row order, as far as the ends of the list allow; hidden entries keep their
    // positions. Returns the number of rows they went.
    int MoveRows(const Entries& moving, int distance);
    void Sort(SortKey key);
    void Mix(std::mt19937& random);

    void SetLength(PlaylistEntry& entry, int seconds);
    void SetTags(PlaylistEntry& entry, EntryTags tags);
    void SetFailed(PlaylistEntry& entry, bool failed);

private:
    void Renumber(std::size_t firstPosition, RowChange change);
    void Reorder(); // the same entries, in a new order
    void NotifyRows(RowChange change);
    void NotifyEntry(const PlaylistEntry& entry);

    Entries m_entries;
    Entries m_rows;
    EntryPtr m_current;
    QuickSearch m_search;
    std::int64_t m_totalSeconds = 0;
    std::uint64_t m_revision = 0;
    std::uint64_t m_insertions = 0;
    std::uint64_t m_reorders = 0;
    PlaylistObserver* m_observer = nullptr;
};

// Unknown lengths count as nothing.
std::int64_t TotalSecondsOf(const Entries& entries);

} // namespace ovra
