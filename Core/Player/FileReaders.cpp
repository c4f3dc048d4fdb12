#include "Player/FileReaders.h"

#include "Base/File.h"
#include "Base/VolumeShares.h"
#include "Player/SystemCondition.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace ovra {
namespace {

using Clock = std::chrono::steady_clock;

// A reader with nothing to do for this long ends, so that a player at rest keeps no threads for files; while files are
// asked about, the readers stay, since under Wine a new thread costs as much as several readings.
constexpr std::chrono::seconds kIdleTime{5};

// How often a question about a file whose reading waits goes through the queue, for a volume that has become late and
// may try one more file meanwhile.
constexpr std::chrono::milliseconds kHandQueuedEvery{50};

std::atomic<DWORD> g_interfaceThread = 0;

struct Reader
{
    SystemCondition handed;     // work has been handed to it
    std::function<void()> work; // handed and not yet taken
    bool running = false;       // its thread exists
    bool busy = false;
    std::uint64_t share = 0; // its work's, in the volumes' shares
    std::wstring volume;     // its work's
};

// A reading that waits for a reader that its volume may take.
struct Job
{
    std::function<void()> work;
    std::wstring path;
    std::wstring volume;
    bool urgent = false;
};

// Shared by the readers, which never let it go, and so never destroyed.
struct Readers
{
    RecursiveMutex lock; // a critical section, which the conditions wait on
    std::array<Reader, kMaxReaders> readers;
    std::deque<Job> queue; // in the order in which they were handed over
    VolumeShares shares{{.threads = kMaxReaders,
                         .held = kMaxHeldReaders,
                         .ofAVolume = kMaxReadersOfAVolume,
                         .stuck = kMaxStuckReadersOfAVolume}};
    Clock::time_point handedQueued; // when the queue was last gone through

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

    // The first urgent reading that may begin now, else the first other one. A volume is judged once, however many
    // of its files wait.
    std::deque<Job>::iterator FindNext(Clock::time_point now)
    {
        const auto mayBegin = [&](bool urgent) {
            std::vector<std::wstring_view> refused;
            return std::ranges::find_if(queue, [&](const Job& job) {
                if (job.urgent != urgent ||
                    std::ranges::any_of(refused, [&](std::wstring_view volume) { return volume == job.volume; }))
                    return false;
                if (shares.MayBegin(job.volume, urgent, now))
                    return true;
                refused.push_back(job.volume);
                return false;
            });
        };
        const auto urgent = mayBegin(true);
        return urgent != queue.end() ? urgent : mayBegin(false);
    }
};

void Serve(std::shared_ptr<Readers> all, Reader& reader);

std::shared_ptr<Readers> TheReaders()
{
    static const auto theReaders = std::make_shared<Readers>();
    return theReaders;
}

// False when the reader's thread could not be made; the job is taken only otherwise.
bool Hand(const std::shared_ptr<Readers>& all, Reader& reader, Job& job, Clock::time_point now)
{
    if (!reader.running)
    {
        try
        {
            std::thread{Serve, all, std::ref(reader)}.detach();
        }
        catch (const std::system_error&)
        {
            return false;
        }
        reader.running = true;
    }
    reader.busy = true;
    reader.share = all->shares.Begin(job.volume, now);
    reader.volume = job.volume;
    reader.work = std::move(job.work);
    reader.handed.NotifyOne();
    return true;
}

// Hands what waits to the readers that may take it: when a reading ends, and as time passes, since a volume that has
// become late may try one more file.
void HandQueued(const std::shared_ptr<Readers>& all, Clock::time_point now)
{
    all->handedQueued = now;
    while (!all->queue.empty())
    {
        Reader* const reader = all->FindFree();
        const auto next = reader ? all->FindNext(now) : all->queue.end();
        if (next == all->queue.end())
            return;
        if (!Hand(all, *reader, *next, now))
            return; // it waits for a reader that can be made
        all->queue.erase(next);
    }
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
        const std::wstring volume = reader.volume;
        lock.unlock();
        // The volume answers first, or not at all: so a file of it that answers late is told from a dead share.
        AskVolume(volume);
        lock.lock();
        all->shares.VolumeAnswered(reader.share, Clock::now());
        HandQueued(all, Clock::now());
        lock.unlock();
        work();
        work = nullptr; // what it made is freed before the reader counts as free
        lock.lock();
        const Clock::time_point now = Clock::now();
        reader.busy = false;
        all->shares.End(reader.share, now);
        HandQueued(all, now);
    }
}

} // namespace

void SetInterfaceThread()
{
    g_interfaceThread = GetCurrentThreadId();
}

bool IsInterfaceThread()
{
    return GetCurrentThreadId() == g_interfaceThread;
}

namespace {
thread_local std::optional<Clock::time_point> t_patienceEnds; // of the innermost OnePatience
}

std::chrono::milliseconds ReadPatienceOfThisThread()
{
    const std::chrono::milliseconds patience = IsInterfaceThread() ? kInterfacePatience : kReadPatience;
    if (!t_patienceEnds)
        return patience;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*t_patienceEnds - Clock::now());
    return std::clamp(left, std::chrono::milliseconds{0}, patience);
}

OnePatience::OnePatience() : m_outer(t_patienceEnds)
{
    if (!t_patienceEnds)
        t_patienceEnds = Clock::now() + ReadPatienceOfThisThread();
}

OnePatience::~OnePatience()
{
    t_patienceEnds = m_outer;
}

Handed RunOnReader(std::function<void()> work, std::wstring_view path)
{
    const std::shared_ptr<Readers> all = TheReaders();
    Job job{std::move(work), std::wstring{path}, std::wstring{VolumeOf(path)}, IsInterfaceThread()};
    const Clock::time_point now = Clock::now();

    const std::lock_guard lock{all->lock};
    HandQueued(all, now);
    Reader* const reader = all->FindFree();
    if (!reader || !all->shares.MayBegin(job.volume, job.urgent, now))
    {
        const bool stalled = all->shares.IsLate(job.volume, now) || all->shares.AllSlow(now);
        all->queue.push_back(std::move(job));
        return stalled ? Handed::Stalled : Handed::Queued;
    }
    return Hand(all, *reader, job, now) ? Handed::Begun : Handed::Dropped;
}

bool IsVolumeLate(std::wstring_view path)
{
    const std::shared_ptr<Readers> all = TheReaders();
    const std::lock_guard lock{all->lock};
    return all->shares.IsLate(VolumeOf(path), Clock::now());
}

void RaiseQueuedReading(std::wstring_view path)
{
    const std::shared_ptr<Readers> all = TheReaders();
    const std::lock_guard lock{all->lock};
    bool raised = false;
    for (Job& job : all->queue)
    {
        if (!job.urgent && IsSamePath(job.path, path))
            raised = job.urgent = true;
    }
    if (raised)
        HandQueued(all, Clock::now());
}

void HandQueuedReadings()
{
    const std::shared_ptr<Readers> all = TheReaders();
    const Clock::time_point now = Clock::now();
    const std::lock_guard lock{all->lock};
    if (all->queue.empty() || now - all->handedQueued < kHandQueuedEvery)
        return;
    HandQueued(all, now);
}

} // namespace ovra
