#include "Player/ChannelOpener.h"

#include "Base/File.h"
#include "Base/Handles.h"
#include "Base/Path.h"
#include "Player/AudioChannel.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace ovra {
namespace {

// While this many openings are held up, no opening of another file is begun.
constexpr int kMostHeldUp = 8;

} // namespace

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
    const UniqueHandle ended{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    const Clock::time_point began = Clock::now();

    std::mutex mutex;                                // guards this group
    std::vector<std::shared_ptr<ChannelSlot>> slots; // that want the channel, oldest first
    std::shared_ptr<ChannelSlot> serving;            // the one taken from them, until it has its channel
    bool finished = false;                           // none may join any more

    // Whether the worker has ended, or does so within the time.
    bool EndsWithin(std::chrono::milliseconds time = {}) const
    {
        const auto waitMs = static_cast<DWORD>(std::max<std::chrono::milliseconds::rep>(time.count(), 0));
        return WaitForSingleObject(ended.get(), waitMs) == WAIT_OBJECT_0;
    }

    bool IsHeldUp(Clock::time_point now) const { return now - began >= kPatience && !IsAddress(path) && !EndsWithin(); }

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
        SetEvent(ended.get());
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

std::shared_ptr<ChannelSlot> ChannelOpener::Open(const std::wstring& path, std::uint32_t sampleFlags)
{
    std::erase_if(m_workers, [](Worker& worker) {
        if (!worker.opening->EndsWithin())
            return false;
        if (worker.thread.joinable())
            worker.thread.join();
        return true;
    });

    auto slot = std::make_shared<ChannelSlot>(path);
    if (!IsAddress(path))
    {
        for (const Worker& worker : m_workers)
        {
            const Opening& opening = *worker.opening;
            if (!opening.leftBehind && IsSamePath(opening.path, path) && worker.opening->Join(slot))
                return slot;
        }
    }

    if (HasTooManyHeldUp())
    {
        slot->Refuse();
        if (m_onOpened)
            m_onOpened();
        return slot;
    }

    auto opening = std::make_shared<Opening>(path, sampleFlags, m_onOpened);
    opening->Join(slot);
    std::thread thread{[opening] { opening->Run(); }};
    m_workers.push_back({std::move(opening), std::move(thread)});
    return slot;
}

bool ChannelOpener::HasTooManyHeldUp() const
{
    const Clock::time_point now = Clock::now();
    return std::ranges::count_if(m_workers, [&](const Worker& worker) { return worker.opening->IsHeldUp(now); }) >=
           kMostHeldUp;
}

void ChannelOpener::Cancel()
{
    for (const Worker& worker : m_workers)
        worker.opening->Cancel();
}

void ChannelOpener::Join(Clock::time_point deadline)
{
    Cancel();
    std::erase_if(m_workers, [&](Worker& worker) {
        if (!worker.thread.joinable())
            return worker.opening->EndsWithin();
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (!worker.opening->EndsWithin(left))
        {
            worker.opening->leftBehind = true;
            worker.opening->Cancel();
            worker.thread.detach();
            return false;
        }
        worker.thread.join();
        return true;
    });
}

} // namespace ovra
