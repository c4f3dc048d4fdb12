/*
 * Turns the steps that the play order returns into messages to the player, reading the modes
 * afresh for each step that depends on them. In the other direction, the path that the player
 * reports moves the list's current entry.
 */
#include "Songbook/Session/Playback.h"

#include "Framework/Messages/PlayerMessages.h"
#include "Songbook/Session/PlayModeSettings.h"

#include <utility>

namespace ovra {

Playback::Playback(const HostClient& host, const ComponentConfig& config, Playlist& list, std::mt19937& random)
    : m_host(host), m_config(config), m_list(list), m_order(list, random)
{}

void Playback::Preload(std::wstring_view path) const
{
    if (m_host.Ask(msg::kGetIsStopped))
        m_host.Tell(msg::kLoadFile, path);
}

void Playback::AdvanceIfEnded()
{
    if (!m_host.Ask(msg::kGetIsPlaying))
        return;
    // The flag is used up by the first check made while playing, which then does not ask about the
    // end; a tick while not playing leaves it set.
    if (!std::exchange(m_skipNextEndCheck, false) && m_host.Ask(msg::kGetIsEnded))
        CarryOut(m_order.Advance(GetModes()));
}

void Playback::Precache()
{
    if (const EntryPtr peeked = m_order.Peek(GetModes()))
        m_host.Tell(msg::kPrecacheFile, peeked->m_path);
}

void Playback::PromotePeekedEntry()
{
    if (m_order.PromotePeekedEntry())
        m_skipNextEndCheck = true;
}

void Playback::SelectPlayingEntry(std::wstring_view path)
{
    // A path already searched for in vain costs two comparisons here, until the insertion count
    // changes.
    if (path.empty() || (path == m_strangerPath && m_list.GetInsertionCount() == m_strangerInsertions))
        return;

    const EntryPtr entry = m_list.Find(path);
    m_strangerPath = entry ? std::wstring_view{} : path;
    m_strangerInsertions = m_list.GetInsertionCount();
    if (entry && entry != m_list.GetCurrentEntry())
        m_list.SetCurrentEntry(entry);
}

bool Playback::MarkEntryFailed(std::wstring_view path)
{
    // The player knows no more of an overlong path than a message can carry.
    const EntryPtr& current = m_list.GetCurrentEntry();
    // The current entry is tried first, so when a path is listed twice the failure falls on the
    // one being played.
    const EntryPtr entry = current && PathText{current->m_path}.Equals(path) ? current : m_list.Find(path);
    return entry && m_order.MarkEntryFailed(entry);
}

PlayModes Playback::GetModes() const
{
    return {GetRandomMode(m_config), GetRepeatMode(m_config)};
}

void Playback::CarryOut(const PlayStep& step) const
{
    if (step.entry)
    {
        // The play message names no file, so the load has to go first.
        m_host.Tell(msg::kLoadFile, step.entry->m_path);
        m_host.Send(msg::kPlay);
    }
    else if (step.stop)
    {
        m_host.Send(msg::kStop);
    }
}

} // namespace ovra
