// Opens channels on a thread each, so that neither the interface nor the next track waits behind a slow one.
#pragma once

#include "Player/ChannelSlot.h"

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace ovra {

class ChannelOpener
{
public:
    ChannelOpener() = default;
    ChannelOpener(const ChannelOpener&) = delete;
    ChannelOpener& operator=(const ChannelOpener&) = delete;
    ~ChannelOpener() { Join(); }

    // An opening that has waited two seconds for its file and waits still is held up, as by a share that has stopped
    // answering. Such a file is not tried again until that opening ends: a further opening of it fails at once, as
    // for a file that cannot be played, and so does every opening while a few are held up. A share that stalls thus
    // holds one thread of each file at most, and few in all. Net streams are not held up: freeing one ends its wait.
    std::shared_ptr<ChannelSlot> Open(const std::wstring& path, std::uint32_t sampleFlags);

    // Called each time that an opening has ended, whether or not it succeeded: on the opening thread, or in Open for
    // one that fails at once. A worker that is left behind just as it ends may still call it, after the player has
    // gone, so the callback owns what it uses.
    void CallWhenOpened(std::function<void()> callback) { m_onOpened = std::move(callback); }

    // Waits for every worker, for two seconds at most in all. Freeing their records first makes that prompt for a net
    // stream. A worker that still waits for its file then is left behind: its record is freed, so that it drops what
    // it opens, and it calls back no more.
    void Join();

private:
    struct Opening;

    struct Worker
    {
        std::shared_ptr<Opening> opening;
        std::thread thread; // detached once it is left behind
    };

    bool Refuses(const std::wstring& path) const;
    static void LeaveBehind(Worker& worker);

    std::function<void()> m_onOpened;
    std::vector<Worker> m_workers; // until they end, also those left behind
};

} // namespace ovra
