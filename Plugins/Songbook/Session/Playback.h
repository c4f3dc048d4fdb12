// Joins the play order to the core's player: it starts what the order chooses and follows what the player reports.
#pragma once

#include "PluginKit/ComponentConfig.h"
#include "Songbook/List/PlayOrder.h"

namespace ovra {

class Playback
{
public:
    Playback(const HostClient& host, const ComponentConfig& config, Playlist& list, std::mt19937& random);

    void Next() { CarryOut(m_order.Next(GetModes())); }
    void Previous() { CarryOut(m_order.Previous(GetModes())); }
    void PlayRandomEntry() { CarryOut(m_order.PlayRandomEntry()); }
    void Play(const EntryPtr& entry) { CarryOut(m_order.Play(entry)); }
    void PlaySelectedEntry(const EntryPtr& entry) { CarryOut(m_order.PlaySelectedEntry(entry)); }
    void Restore(const EntryPtr& entry) { m_order.Restore(entry); }

    PlayModes GetModes() const;

    // Hands a stopped player the file that its play button is to start; an empty path makes it forget its own.
    void Preload(std::wstring_view path) const;

    // Moves on when the track has ended. Called on every tick.
    void AdvanceIfEnded();

    void Precache();
    void PromotePeekedEntry();

    // The player has this file, whoever started it. Cheap enough for every frame.
    void SelectPlayingEntry(std::wstring_view path);

    // True when the failed entry is to be skipped.
    bool MarkEntryFailed(std::wstring_view path);
    void SkipFailed() { CarryOut(m_order.SkipFailed(GetModes())); }

private:
    void CarryOut(const PlayStep& step) const;

    const HostClient m_host;
    const ComponentConfig& m_config;
    Playlist& m_list;
    PlayOrder m_order;
    bool m_skipNextEndCheck = false; // the track that ended has been followed already

    // A playing file that is not in the list is looked for again only when entries have been added.
    std::wstring m_strangerPath;
    std::uint64_t m_strangerInsertions = 0;
};

} // namespace ovra
