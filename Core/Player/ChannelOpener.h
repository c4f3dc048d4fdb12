// Opens channels on a thread each, so that neither the interface nor the next track waits behind a slow one.
#pragma once

#include "Player/ChannelSlot.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace ovra {

class ChannelOpener
{
public:
    using Clock = std::chrono::steady_clock;

    // How long the end waits for the openings that still run, all of them together.
    static constexpr std::chrono::milliseconds kPatience{2000};

    ChannelOpener() = default;
    ChannelOpener(const ChannelOpener&) = delete;
    ChannelOpener& operator=(const ChannelOpener&) = delete;
    ~ChannelOpener() { Join(Clock::now() + kPatience); }

    // A file that is being opened already, as a share that is waking up keeps it, is not opened a second time: the
    // new record joins that opening and takes its channel when it comes, however late, so the track plays late rather
    // than not at all. An opening that has waited two seconds for its file and waits still is held up, as by a share
    // that has stopped answering; while a few are held up, an opening of any other file fails at once, as for a file
    // that cannot be played. A share that stalls thus holds one thread of each file at most, and few in all. Net
    // streams are neither joined nor held up: each has a connection of its own, and freeing one ends its wait.
    std::shared_ptr<ChannelSlot> Open(const std::wstring& path, std::uint32_t sampleFlags);

    // Called each time that an opening has ended, whether or not it succeeded: on the opening thread, or in Open for
    // one that fails at once. A worker that is left behind just as it ends may still call it, after the player has
    // gone, so the callback owns what it uses.
    void CallWhenOpened(std::function<void()> callback) { m_onOpened = std::move(callback); }

    // Frees the records that wait for an opening, at once, so that a net stream stops waiting for its server.
    void Cancel();

    // Frees the records of every opening, so that a net stream stops waiting for its server, and waits for the
    // workers until the deadline. A worker that still waits for its file then is left behind: it drops what it
    // opens, and it calls back no more.
    void Join(Clock::time_point deadline);

private:
    struct Opening;

    struct Worker
    {
        std::shared_ptr<Opening> opening;
        std::thread thread; // detached once it is left behind
    };

    bool HasTooManyHeldUp() const;

    std::function<void()> m_onOpened;
    std::vector<Worker> m_workers; // until they end, also those left behind
};

} // namespace ovra
