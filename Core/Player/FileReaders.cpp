#include "Player/FileReaders.h"

#include "Base/Text.h"
#include "Player/SystemCondition.h"

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace ovra {
namespace {

using Clock = std::chrono::steady_clock;

// A reader with nothing to do for this long ends, so that a player at rest keeps no threads for files; while files are
// asked about, the readers stay, since under Wine a new thread costs as much as several readings.
constexpr std::chrono::seconds kIdleTime{5};

struct Reader
{
    SystemCondition handed;     // work has been handed to it
    std::function<void()> work; // handed and not yet taken
    bool running = false;       // its thread exists
    bool busy = false;
    std::wstring volume;     // of the file that it reads
    Clock::time_point since; // when it took its work

    bool IsStuck(Clock::time_point now) const { return busy && now - since >= kReadPatience; }
};

// A reading that waits for a reader that its volume may take.
struct Job
{
    std::function<void()> work;
    std::wstring volume;
};

// Shared by the readers, which never let it go, and so never destroyed.
struct Readers
{
    RecursiveMutex lock; // a critical section, which the conditions wait on
    std::array<Reader, kMaxReaders> readers;
    std::deque<Job> queue; // in the order in which they were handed over

    std::size_t BusyOf(std::wstring_view volume) const
    {
        return static_cast<std::size_t>(std::ranges::count_if(
            readers, [&](const Reader& reader) { return reader.busy && EqualsNoCase(reader.volume, volume); }));
    }

    bool MayTake(std::wstring_view volume) const { return BusyOf(volume) < kMaxReadersOfAVolume; }

    // One whose thread waits for work, else one whose thread may be made.
    Reader* FindFree()
    {
        Reader* unmade = nullptr;
        for (Reader& reader : readers)
        {
            if (reader.running && !reader.busy)
                return &reader;
            if (!reader.running && !unmade)
                unmade = &reader;
        }
        return unmade;
    }

    // Whether a reading of the volume that cannot begin now waits only for readers that are stuck.
    bool WaitsForStuck(std::wstring_view volume, Clock::time_point now) const
    {
        const bool ofVolume = !MayTake(volume);
        return std::ranges::all_of(readers, [&](const Reader& reader) {
            return !reader.busy || reader.IsStuck(now) || (ofVolume && !EqualsNoCase(reader.volume, volume));
        });
    }
};

void Hand(Reader& reader, std::function<void()> work, std::wstring volume)
{
    reader.busy = true;
    reader.volume = std::move(volume);
    reader.since = Clock::now();
    reader.work = std::move(work);
    reader.handed.NotifyOne();
}

// A reader that has ended its work takes the first reading that waits and that its volume may have.
void TakeQueued(Readers& all, Reader& reader)
{
    const auto next = std::ranges::find_if(all.queue, [&](const Job& job) { return all.MayTake(job.volume); });
    if (next == all.queue.end())
        return;
    Job job = std::move(*next);
    all.queue.erase(next);
    Hand(reader, std::move(job.work), std::move(job.volume));
}

void Serve(const std::shared_ptr<Readers> all, Reader& reader)
{
    std::unique_lock lock{all->lock};
    for (;;)
    {
        if (!reader.handed.WaitUntil(lock, Clock::now() + kIdleTime, [&] { return static_cast<bool>(reader.work); }))
        {
            reader.running = false;
            return;
        }
        std::function<void()> work = std::exchange(reader.work, nullptr);
        lock.unlock();
        work();
        work = nullptr; // what it made is freed before the reader counts as free
        lock.lock();
        reader.busy = false;
        TakeQueued(*all, reader);
    }
}

} // namespace

Handed RunOnReader(std::function<void()> work, std::wstring_view path)
{
    static const auto theReaders = std::make_shared<Readers>();
    const std::shared_ptr<Readers> all = theReaders;
    const std::wstring_view volume = VolumeOf(path);

    const std::lock_guard lock{all->lock};
    Reader* const reader = all->FindFree();
    if (!reader || !all->MayTake(volume))
    {
        const bool stalled = all->WaitsForStuck(volume, Clock::now());
        all->queue.push_back({std::move(work), std::wstring{volume}});
        return stalled ? Handed::Stalled : Handed::Queued;
    }
    if (!reader->running)
    {
        try
        {
            std::thread{Serve, all, std::ref(*reader)}.detach();
        }
        catch (const std::system_error&)
        {
            return Handed::Dropped;
        }
        reader->running = true;
    }
    Hand(*reader, std::move(work), std::wstring{volume});
    return Handed::Begun;
}

} // namespace ovra
