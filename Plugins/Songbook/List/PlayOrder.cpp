/*
 * Turns requests such as next, previous or end of track into a PlayStep. Choose finds an entry and
 * Start makes it current, so Peek can choose without starting anything. In random mode the choice
 * itself moves the history cursor or records a draw, which is why a peeked entry is kept for later
 * instead of being chosen anew. ForgetRemoved runs before the peeked entry or the history is read,
 * as entries may have left the list in between.
 */
#include "Songbook/List/PlayOrder.h"

#include <algorithm>
#include <utility>

namespace ovra {
namespace {

constexpr std::size_t kHistorySize = 100;
constexpr int kBlindDraws = 32; // before the unplayed rows are looked for one by one

const PlayStep kStop{.stop = true};

} // namespace

PlayStep PlayOrder::Next(PlayModes modes)
{
    m_failedInARow.clear();
    return Start(Choose(modes, true));
}

PlayStep PlayOrder::Advance(PlayModes modes)
{
    ForgetRemoved();
    if (m_peekedEntry)
        return Play(m_peekedEntry);
    m_failedInARow.clear();
    return Start(Choose(modes, false));
}

PlayStep PlayOrder::Previous(PlayModes modes)
{
    ForgetRemoved();
    if (m_list.GetRowCount() == 0)
        return kStop;
    // Row 3 leads to row 2. Row 0, and kNowhere when no current entry is shown, lead to the last
    // row, which is 4 of 5.
    if (!modes.random)
        return Play(m_list.AtRow((GetCurrentRow() > 0 ? GetCurrentRow() : m_list.GetRowCount()) - 1));
    // The newest entry is at 0, so stepping back raises the cursor; at the oldest one it stays
    // put.
    if (m_historyCursor + 1 < m_randomHistory.size())
        ++m_historyCursor;
    return Play(FromHistory());
}

PlayStep PlayOrder::PlayRandomEntry()
{
    if (m_list.GetRowCount() == 0)
        return {};
    // The draw goes to the front of the history, so the cursor has to be there too.
    m_historyCursor = 0;
    return Play(Draw());
}

PlayStep PlayOrder::Play(const EntryPtr& entry)
{
    m_failedInARow.clear();
    // The step takes its own copy of the pointer, because `entry` may be m_peekedEntry itself,
    // which Start empties.
    return Start({entry});
}

PlayStep PlayOrder::PlaySelectedEntry(const EntryPtr& entry)
{
    m_userStartedEntry = entry;
    return Play(entry);
}

EntryPtr PlayOrder::Peek(PlayModes modes)
{
    // Otherwise Choose would hand back the old peek.
    m_peekedEntry.reset();
    m_peekedEntry = Choose(modes, false).entry;
    return m_peekedEntry;
}

bool PlayOrder::PromotePeekedEntry()
{
    ForgetRemoved();
    return Play(m_peekedEntry).entry != nullptr;
}

bool PlayOrder::MarkEntryFailed(const EntryPtr& entry)
{
    m_list.SetFailed(*entry, true);
    // Hidden entries are left out, as SkipFailed compares this count with the number of rows.
    if (entry->IsShown())
        m_failedInARow.insert(entry);
    return entry != m_userStartedEntry;
}

PlayStep PlayOrder::SkipFailed(PlayModes modes)
{
    if (m_failedInARow.size() >= m_list.GetRows().size())
        return kStop;
    return Start(Choose(modes, true)); // as if asked for: repeating a broken track would never end
}

void PlayOrder::Restore(const EntryPtr& entry)
{
    // Lets Previous return to this entry after the first random draw.
    m_randomHistory.push_front(entry);
    m_list.SetCurrentEntry(entry);
}

PlayStep PlayOrder::Choose(PlayModes modes, bool userRequest)
{
    ForgetRemoved();
    const int count = m_list.GetRowCount();
    if (count == 0)
        return std::exchange(m_peekedEntry, nullptr) ? PlayStep{} : kStop;
    if (m_peekedEntry)
        return {m_list.AtRow(m_peekedEntry->m_row)};
    if (modes.repeat == RepeatMode::Track && !userRequest && m_list.GetCurrentEntry())
        return {m_list.GetCurrentEntry()};
    if (modes.random && m_historyCursor > 0)
    {
        --m_historyCursor;
        return {FromHistory()};
    }
    if (modes.random)
        return {Draw()};

    // Row 4 of 5 gives 5: a stop with repeat off, else 5 % 5 = row 0. Without a current row, -1 +
    // 1 begins at row 0.
    const int row = GetCurrentRow() + 1;
    return row == count && modes.repeat == RepeatMode::Off ? kStop : PlayStep{m_list.AtRow(row % count)};
}

PlayStep PlayOrder::Start(PlayStep step)
{
    // m_failedInARow is left alone here, since SkipFailed starts entries too and needs the
    // failures to add up.
    if (step.entry)
    {
        m_peekedEntry.reset();
        step.entry->m_failed = false;
        m_list.SetCurrentEntry(step.entry);
    }
    return step;
}

EntryPtr PlayOrder::FromHistory() const
{
    const bool shown = !m_randomHistory.empty() && m_randomHistory[m_historyCursor]->IsShown();
    return shown ? m_randomHistory[m_historyCursor] : m_list.AtRow(GetCurrentRow());
}

// Every row is drawn once before any is drawn again, and never twice running while there is another.
EntryPtr PlayOrder::Draw()
{
    EntryPtr drawn = DrawUnplayed();
    if (!drawn)
    {
        // With every row played, a new cycle begins, for hidden entries too. The current one stays
        // marked so that it cannot follow itself; a single row is therefore taken directly.
        for (const EntryPtr& entry : m_list.GetEntries())
            entry->m_played = entry == m_list.GetCurrentEntry();
        drawn = m_list.GetRowCount() == 1 ? m_list.AtRow(0) : DrawUnplayed();
    }
    m_randomHistory.push_front(drawn);
    if (m_randomHistory.size() > kHistorySize)
        m_randomHistory.pop_back();
    return drawn;
}

EntryPtr PlayOrder::DrawUnplayed()
{
    const Entries& rows = m_list.GetRows();
    for (int draw = 0; draw < kBlindDraws; ++draw)
    {
        if (const EntryPtr& entry = rows[RandomBelow(rows.size())]; !entry->m_played)
            return entry;
    }
    // With 10 of 1000 rows unplayed, all 32 draws miss about 72% of the time. Only this full pass
    // can tell that none is left.
    Entries unplayed;
    std::ranges::copy_if(rows, std::back_inserter(unplayed), [](const EntryPtr& entry) { return !entry->m_played; });
    return unplayed.empty() ? nullptr : unplayed[RandomBelow(unplayed.size())];
}

int PlayOrder::RandomBelow(std::size_t count)
{
    // Both bounds are inclusive, so `count` must be at least 1.
    return std::uniform_int_distribution<int>{0, static_cast<int>(count) - 1}(m_random);
}

int PlayOrder::GetCurrentRow() const
{
    return m_list.GetCurrentEntry() ? m_list.GetCurrentEntry()->m_row : kNowhere;
}

void PlayOrder::ForgetRemoved()
{
    if (m_peekedEntry && !m_peekedEntry->IsListed())
        m_peekedEntry.reset();
    std::erase_if(m_randomHistory, [](const EntryPtr& entry) { return !entry->IsListed(); });
    // On an empty history, size() - 1 would wrap round.
    m_historyCursor = m_randomHistory.empty() ? 0 : std::min(m_historyCursor, m_randomHistory.size() - 1);
}

} // namespace ovra
