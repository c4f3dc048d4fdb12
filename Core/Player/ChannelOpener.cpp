#include "Player/ChannelOpener.h"

#include "Base/File.h"
#include "Base/Handles.h"
#include "Base/Path.h"
#include "Base/Text.h"
#include "Base/VolumeShares.h"
#include "Player/AudioChannel.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>

namespace ovra {

// All that a worker touches besides the audio library, which is never unloaded. The worker shares it, so one that is
// left behind needs nothing of the player, which may be gone by the time it ends.
struct ChannelOpener::Opening
{
    Opening(std::wstring file, std::uint32_t flags, std::function<void()> callback)
        : path(std::move(file)), sampleFlags(flags), onOpened(std::move(callback))
    {}

    const std::wstring path;
    const std::uint32_t sampleFlags;
    const std::function<void()> onOpened;
    std::atomic<bool> leftBehind = false;

    std::mutex mutex;                                // guards this group
    std::vector<std::shared_ptr<ChannelSlot>> slots; // that want the channel, oldest first
    std::shared_ptr<ChannelSlot> serving;            // the one taken from them, until it has its channel
    bool finished = false;                           // none may join any more

    // The path by which it takes its volume's share of the threads; none for a net stream.
    std::wstring_view SharedPath() const { return IsAddress(path) ? std::wstring_view{} : std::wstring_view{path}; }

    // False once the worker has handed out what it opened: the record then needs an opening of its own.
    bool Join(std::shared_ptr<ChannelSlot> slot)
    {
        const std::lock_guard lock{mutex};
        if (finished)
            return false;
        // A record that has been freed wants nothing any more.
        std::erase_if(slots, [](const auto& joined) { return joined->GetOpenState() != ChannelOpenState::Opening; });
        slots.push_back(std::move(slot));
        return true;
    }

    // The newest record that still wants the channel; once there is none, nobody joins any more.
    std::shared_ptr<ChannelSlot> TakeNewest()
    {
        const std::lock_guard lock{mutex};
        serving = nullptr;
        while (!slots.empty())
        {
            serving = std::move(slots.back());
            slots.pop_back();
            if (serving->GetOpenState() == ChannelOpenState::Opening)
                return serving;
        }
        serving = nullptr;
        finished = true;
        return nullptr;
    }

    // Those that wait are freed, which ends the wait of a net stream for its server.
    void Cancel()
    {
        std::vector<std::shared_ptr<ChannelSlot>> waiting;
        {
            const std::lock_guard lock{mutex};
            waiting = slots;
            if (serving)
                waiting.push_back(serving);
        }
        for (const auto& slot : waiting)
            slot->Free();
    }

    void Run()
    {
        if (IsAddress(path))
            OpenNetStream();
        else
            OpenFile();
    }

    // A queued opening that nobody wants any more is not begun, and none may join it then.
    bool DropIfUnwanted()
    {
        const std::lock_guard lock{mutex};
        if (std::ranges::any_of(slots,
                                [](const auto& slot) { return slot->GetOpenState() == ChannelOpenState::Opening; }))
            return false;
        slots.clear();
        finished = true;
        return true;
    }

    void OpenNetStream()
    {
        while (const std::shared_ptr<ChannelSlot> slot = TakeNewest())
        {
            slot->Open(sampleFlags);
            Report();
        }
    }

    // The file is opened once for the newest record that wants it, however many joined while it was being opened.
    // Should another still want it then, which two channels seldom do, it gets a channel of its own, at once now that
    // the file has answered.
    void OpenFile()
    {
        AudioHandle channel = OpenFileChannel(path, sampleFlags);
        const bool failed = channel == 0;
        while (const std::shared_ptr<ChannelSlot> slot = TakeNewest())
        {
            if (!channel && !failed)
                channel = OpenFileChannel(path, sampleFlags);
            if (slot->Adopt(channel))
                channel = 0;
            Report();
        }
        BASS_StreamFree(channel);
    }

    void Report() const
    {
        if (onOpened && !leftBehind)
            onOpened();
    }
};

// A thread that opens one file after another: what it begins with, then what has waited in the queue for a thread.
struct ChannelOpener::Lane
{
    explicit Lane(std::shared_ptr<Opening> first) : current(std::move(first)) {}

    std::shared_ptr<Opening> current; // guarded by the shared mutex; none once the thread is about to end
    std::uint64_t share = 0;          // the current opening's, in the volumes' shares
    const UniqueHandle ended{CreateEventW(nullptr, TRUE, FALSE, nullptr)};

    // Whether the thread has ended, or does so within the time.
    bool EndsWithin(std::chrono::milliseconds time = {}) const
    {
        const auto waitMs = static_cast<DWORD>(std::max<std::chrono::milliseconds::rep>(time.count(), 0));
        return WaitForSingleObject(ended.get(), waitMs) == WAIT_OBJECT_0;
    }
};

// The lanes and the queue, shared with the threads, which may outlive the opener.
struct ChannelOpener::Shared
{
    std::mutex mutex;                           // guards this, and the lanes' current openings
    std::vector<std::shared_ptr<Lane>> lanes;   // whose threads have not ended
    std::deque<std::shared_ptr<Opening>> queue; // waiting for a thread, oldest first
    // Every opening is for what plays, and so urgent.
    VolumeShares shares{{.threads = kMostOpenings,
                         .held = kMostOpenings,
                         .ofAVolume = kMostOpeningsOfAVolume,
                         .stuck = kMostOpeningsOfAVolume}};

    bool MayBegin(const Opening& opening) const
    {
        return shares.MayBegin(opening.SharedPath(), true, std::chrono::steady_clock::now());
    }

    // The lane's opening, as its thread begins it; the mutex is held.
    void Take(Lane& lane, std::shared_ptr<Opening> opening)
    {
        lane.share = shares.Begin(opening->SharedPath(), std::chrono::steady_clock::now());
        lane.current = std::move(opening);
    }

    // The oldest queued opening that may now begin, taken from the queue. Those before it that nobody wants any more
    // are dropped unopened, which none can join any longer.
    std::shared_ptr<Opening> TakeNext()
    {
        for (auto next = queue.begin(); next != queue.end();)
        {
            if (!MayBegin(**next))
            {
                ++next;
                continue;
            }
            std::shared_ptr<Opening> opening = std::move(*next);
            next = queue.erase(next);
            if (!opening->DropIfUnwanted())
                return opening;
        }
        return nullptr;
    }

    static void Run(const std::shared_ptr<Shared>& shared, const std::shared_ptr<Lane>& lane)
    {
        std::shared_ptr<Opening> opening;
        {
            const std::lock_guard lock{shared->mutex};
            opening = lane->current;
        }
        while (opening)
        {
            shared->shares.AskVolumeOf(lane->share, opening->SharedPath(), shared->mutex, [] {});
            // A share that wakes after a while finds openings that nobody wants any more: they do not run.
            if (!opening->DropIfUnwanted())
                opening->Run();
            const std::lock_guard lock{shared->mutex};
            lane->current = nullptr;
            shared->shares.End(lane->share, std::chrono::steady_clock::now());
            opening = shared->TakeNext();
            if (opening)
                shared->Take(*lane, opening);
            else
                std::erase(shared->lanes, lane);
        }
        SetEvent(lane->ended.get());
    }
};

ChannelOpener::ChannelOpener() : m_shared(std::make_shared<Shared>()) {}

std::shared_ptr<ChannelSlot> ChannelOpener::Open(const std::wstring& path, std::uint32_t sampleFlags)
{
    std::erase_if(m_workers, [](Worker& worker) {
        if (!worker.lane->EndsWithin())
            return false;
        if (worker.thread.joinable())
            worker.thread.join();
        return true;
    });

    auto slot = std::make_shared<ChannelSlot>(path);
    const std::lock_guard lock{m_shared->mutex};
    // Skipping through the files of a dead share queues an opening for each; those that nobody wants go at once.
    std::erase_if(m_shared->queue, [](const auto& opening) { return opening->DropIfUnwanted(); });
    if (!IsAddress(path))
    {
        const auto joins = [&](const std::shared_ptr<Opening>& opening) {
            return opening && !opening->leftBehind && IsSamePath(opening->path, path) && opening->Join(slot);
        };
        if (std::ranges::any_of(m_shared->lanes, [&](const auto& lane) { return joins(lane->current); }) ||
            std::ranges::any_of(m_shared->queue, joins))
            return slot;
    }

    BeginQueued();
    auto opening = std::make_shared<Opening>(path, sampleFlags, m_onOpened);
    opening->Join(slot);
    if (m_shared->MayBegin(*opening))
        BeginLane(std::move(opening));
    else
        m_shared->queue.push_back(std::move(opening));
    return slot;
}

void ChannelOpener::BeginWaiting()
{
    const std::lock_guard lock{m_shared->mutex};
    BeginQueued();
}

void ChannelOpener::BeginQueued()
{
    while (std::shared_ptr<Opening> opening = m_shared->TakeNext())
        BeginLane(std::move(opening));
}

void ChannelOpener::BeginLane(std::shared_ptr<Opening> opening)
{
    // The thread waits for the lock, and so finds its lane counted.
    auto lane = std::make_shared<Lane>(nullptr);
    m_shared->Take(*lane, std::move(opening));
    std::thread thread{[shared = m_shared, lane] { Shared::Run(shared, lane); }};
    m_shared->lanes.push_back(lane);
    m_workers.push_back({std::move(lane), std::move(thread)});
}

void ChannelOpener::Cancel()
{
    std::vector<std::shared_ptr<Opening>> openings;
    {
        const std::lock_guard lock{m_shared->mutex};
        openings.assign(m_shared->queue.begin(), m_shared->queue.end());
        for (const auto& lane : m_shared->lanes)
        {
            if (lane->current)
                openings.push_back(lane->current);
        }
    }
    for (const auto& opening : openings)
        opening->Cancel();
}

void ChannelOpener::Join(Clock::time_point deadline)
{
    Cancel();
    {
        const std::lock_guard lock{m_shared->mutex};
        m_shared->queue.clear();
    }
    std::erase_if(m_workers, [&](Worker& worker) {
        if (!worker.thread.joinable())
            return worker.lane->EndsWithin();
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (!worker.lane->EndsWithin(left))
        {
            std::shared_ptr<Opening> opening;
            {
                const std::lock_guard lock{m_shared->mutex};
                opening = worker.lane->current;
            }
            if (opening)
            {
                opening->leftBehind = true;
                opening->Cancel();
            }
            worker.thread.detach();
            return false;
        }
        worker.thread.join();
        return true;
    });
}

} // namespace ovra
