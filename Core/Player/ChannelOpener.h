// Opens channels on a thread each, so that neither the interface nor the next track waits behind a slow one.
#pragma once

#include "Player/ChannelSlot.h"

#include <chrono>
#include <cstddef>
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

    // The threads that open files are shared out by volume as the readers are (Base/VolumeShares.h), since a share
    // that stops answering stops for all of its files: a volume that does not answer holds one thread until it does,
    // and its further openings wait in a queue; a folder of a volume that is there but whose openings hang holds at
    // most kMostOpeningsOfAVolume + 1 of them, and all its folders together no more; a volume whose openings answer
    // runs at most kMostOpeningsOfAVolume + 1 fresh ones at once, beside its slow ones; and the volumes with openings
    // that hang or answer late, with those that have never answered, take no more than kMostOpenings -
    // kMostOpeningsOfAVolume threads together. There are never more than kMostOpenings threads.
    static constexpr std::size_t kMostOpeningsOfAVolume = 3;
    static constexpr std::size_t kMostOpenings = 16;

    ChannelOpener();
    ChannelOpener(const ChannelOpener&) = delete;
    ChannelOpener& operator=(const ChannelOpener&) = delete;
    ~ChannelOpener() { Join(Clock::now() + kPatience); }

    // A file that is being opened already, as a share that is waking up keeps it, is not opened a second time: the
    // new record joins that opening and takes its channel when it comes, however late, so the track plays late rather
    // than not at all. An opening of a volume whose threads are all taken waits in the queue, neither refused nor
    // failed, and begins on the thread of the first of that volume's openings to end; one whose records have all been
    // freed meanwhile is dropped there unopened. A share that stalls thus holds one thread of each file at most, and
    // never more than kMostOpeningsOfAVolume + 1 of a folder. Net streams are not joined and take no share of a volume:
    // each has a connection of its own, and freeing one ends its wait.
    std::shared_ptr<ChannelSlot> Open(const std::wstring& path, std::uint32_t sampleFlags);

    // Called each time that an opening has ended, whether or not it succeeded, on the opening thread. A worker that is
    // left behind just as it ends may still call it, after the player has gone, so the callback owns what it uses.
    void CallWhenOpened(std::function<void()> callback) { m_onOpened = std::move(callback); }

    // Begins the queued openings that may begin now that time has passed, as a volume that has become late may try
    // one more file: for the player's heartbeat.
    void BeginWaiting();

    // Frees the records that wait for an opening, begun or queued, at once, so that a net stream stops waiting for its
    // server.
    void Cancel();

    // Frees the records of every opening, so that a net stream stops waiting for its server, drops the queued ones
    // unopened and unreported, and waits for the workers until the deadline. A worker that still waits for its file
    // then is left behind: it drops what it opens, and it calls back no more for that file.
    void Join(Clock::time_point deadline);

private:
    struct Opening;
    struct Lane;
    struct Shared;

    struct Worker
    {
        std::shared_ptr<Lane> lane;
        std::thread thread; // detached once it is left behind
    };

    // Begins a thread for each queued opening that may begin now, as time has passed; the shared lock is held.
    void BeginQueued();
    void BeginLane(std::shared_ptr<Opening> opening);

    std::function<void()> m_onOpened;
    std::shared_ptr<Shared> m_shared;
    std::vector<Worker> m_workers; // until they end, also those left behind, which still count for the bounds
};

} // namespace ovra
