// Decides which entry plays next. It moves among the rows that the search shows, makes its choice the list's current
// entry, and leaves talking to the player to its caller.
#pragma once

#include "Songbook/List/Playlist.h"

#include <deque>
#include <unordered_set>

namespace ovra {

// The numbers travel in messages.
enum class RepeatMode
{
    Playlist = -1,
    Off = 0,
    Track = 1
};

struct PlayModes
{
    bool random = false;
    RepeatMode repeat = RepeatMode::Off;
};

// What the player is to do: play the entry, stop, or with neither carry on.
struct PlayStep
{
    EntryPtr entry{};
    bool stop = false;
};

class PlayOrder
{
public:
    PlayOrder(Playlist& list, std::mt19937& random) : m_list(list), m_random(random) {}

    PlayStep Next(PlayModes modes);
    PlayStep Previous(PlayModes modes);
    PlayStep PlayRandomEntry();
    PlayStep Play(const EntryPtr& entry);

    // The user's own choice: when it fails, the player says so instead of skipping it.
    PlayStep PlaySelectedEntry(const EntryPtr& entry);

    // The current track has played to its end.
    PlayStep Advance(PlayModes modes);

    // Settles what follows the current track, so that the player can prepare it. Null at the end of the list.
    EntryPtr Peek(PlayModes modes);

    // The player has moved on to the peeked entry by itself. False when there was none.
    bool PromotePeekedEntry();

    // True when the entry is to be skipped; SkipFailed then moves on, or stops once every row has failed in a row.
    bool MarkEntryFailed(const EntryPtr& entry);
    PlayStep SkipFailed(PlayModes modes);

    // Makes the entry of the last run current again, without playing it.
    void Restore(const EntryPtr& entry);

private:
    PlayStep Choose(PlayModes modes, bool userRequest);
    PlayStep Start(PlayStep step);
    EntryPtr FromHistory() const;
    EntryPtr Draw();
    EntryPtr DrawUnplayed();
    int RandomBelow(std::size_t count);
    int GetCurrentRow() const;
    void ForgetRemoved();

    Playlist& m_list;
    std::mt19937& m_random;
    EntryPtr m_peekedEntry;
    EntryPtr m_userStartedEntry;
    std::deque<EntryPtr> m_randomHistory; // newest first
    std::size_t m_historyCursor = 0;      // how far the user has stepped back
    std::unordered_set<EntryPtr> m_failedInARow;
};

} // namespace ovra
