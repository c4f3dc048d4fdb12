#include "Player/ChannelOpener.h"

#include "Base/File.h"
#include "Base/Handles.h"
#include "Base/Path.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace ovra {
namespace {

using Clock = std::chrono::steady_clock;

// The opening of a file on a share that has stopped answering cannot be cancelled, so it is waited for this long.
constexpr std::chrono::milliseconds kPatience{2000};

// While this many openings are held up, no more are begun.
constexpr int kMostHeldUp = 8;

} // namespace

// All that a worker touches besides the audio library, which is never unloaded. The worker shares it, so one that is
// left behind needs nothing of the player, which may be gone by the time it ends.
struct ChannelOpener::Opening
{
    std::shared_ptr<ChannelSlot> slot;
    std::function<void()> onOpened;
    std::atomic<bool> leftBehind = false;
    UniqueHandle ended{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    const Clock::time_point began = Clock::now();

    // Whether the worker has ended, or does so within the time.
    bool EndsWithin(std::chrono::milliseconds time = {}) const
    {
        const auto waitMs = static_cast<DWORD>(std::max<std::chrono::milliseconds::rep>(time.count(), 0));
        return WaitForSingleObject(ended.get(), waitMs) == WAIT_OBJECT_0;
    }

    bool IsHeldUp(Clock::time_point now) const
    {
        return now - began >= kPatience && !IsAddress(slot->GetPath()) && !EndsWithin();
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

    auto opening = std::make_shared<Opening>();
    opening->slot = std::make_shared<ChannelSlot>(path);
    if (Refuses(path))
    {
        opening->slot->Refuse();
        if (m_onOpened)
            m_onOpened();
        return opening->slot;
    }

    opening->onOpened = m_onOpened;
    std::thread thread{[opening, sampleFlags] {
        opening->slot->Open(sampleFlags);
        if (opening->onOpened && !opening->leftBehind)
            opening->onOpened();
        SetEvent(opening->ended.get());
    }};
    m_workers.push_back({opening, std::move(thread)});
    return opening->slot;
}

bool ChannelOpener::Refuses(const std::wstring& path) const
{
    const Clock::time_point now = Clock::now();
    int heldUp = 0;
    for (const Worker& worker : m_workers)
    {
        if (!worker.opening->IsHeldUp(now))
            continue;
        if (IsSamePath(worker.opening->slot->GetPath(), path) || ++heldUp >= kMostHeldUp)
            return true;
    }
    return false;
}

void ChannelOpener::Join()
{
    const auto deadline = Clock::now() + kPatience;
    std::erase_if(m_workers, [&](Worker& worker) {
        if (!worker.thread.joinable())
            return worker.opening->EndsWithin();
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (!worker.opening->EndsWithin(left))
        {
            LeaveBehind(worker);
            return false;
        }
        worker.thread.join();
        return true;
    });
}

void ChannelOpener::LeaveBehind(Worker& worker)
{
    worker.opening->leftBehind = true;
    worker.opening->slot->Free();
    worker.thread.detach();
}

} // namespace ovra
