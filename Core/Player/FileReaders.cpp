#include "Player/FileReaders.h"

#include "Base/File.h"
#include "Base/VolumeShares.h"
#include "Player/SystemCondition.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <optional>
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
    std::uint64_t order = 0; // in which the readings were handed over
};

// The readings of one volume that wait, oldest first: what the user has asked about, and the rest.
struct VolumeQueue
{
    std::list<Job> urgent;
    std::list<Job> normal;
};

// The readings that wait, by volume, so that choosing the next one looks at the volumes alone, and by path, so that
// the one that the user asks about is found in a step.
class Queue
{
public:
    bool Empty() const { return m_size == 0; }

    void Push(Job job)
    {
        if (job.order == 0) // one that could not be handed keeps its place
            job.order = ++m_made;
        VolumeQueue& queue = m_volumes[job.volume];
        std::list<Job>& list = job.urgent ? queue.urgent : queue.normal;
        list.push_back(std::move(job));
        m_byPath.emplace(ToLower(list.back().path), std::prev(list.end()));
        ++m_size;
    }

    // The readings of the path become urgent, behind those that are already.
    bool Raise(std::wstring_view path)
    {
        bool raised = false;
        const auto [first, last] = m_byPath.equal_range(ToLower(path));
        for (auto found = first; found != last; ++found)
        {
            Job& job = *found->second;
            if (job.urgent)
                continue;
            VolumeQueue& queue = m_volumes.find(job.volume)->second;
            job.urgent = raised = true;
            queue.urgent.splice(queue.urgent.end(), queue.normal, found->second);
        }
        return raised;
    }

    // The oldest urgent reading that may begin now, else the oldest other one, taken from the queue.
    template <class MayBegin>
    std::optional<Job> Take(MayBegin mayBegin)
    {
        for (const bool urgent : {true, false})
        {
            VolumeQueue* oldest = nullptr;
            for (auto& [volume, queue] : m_volumes)
            {
                const std::list<Job>& list = urgent ? queue.urgent : queue.normal;
                if (!list.empty() && (!oldest || list.front().order < Front(*oldest, urgent).order) &&
                    mayBegin(std::wstring_view{volume}, urgent))
                    oldest = &queue;
            }
            if (oldest)
                return Pop(*oldest, urgent);
        }
        return std::nullopt;
    }

private:
    static Job& Front(VolumeQueue& queue, bool urgent) { return (urgent ? queue.urgent : queue.normal).front(); }

    Job Pop(VolumeQueue& queue, bool urgent)
    {
        std::list<Job>& list = urgent ? queue.urgent : queue.normal;
        const auto [first, last] = m_byPath.equal_range(ToLower(list.front().path));
        for (auto found = first; found != last; ++found)
        {
            if (found->second == list.begin())
            {
                m_byPath.erase(found);
                break;
            }
        }
        Job job = std::move(list.front());
        list.pop_front();
        --m_size;
        if (queue.urgent.empty() && queue.normal.empty())
            m_volumes.erase(job.volume);
        return job;
    }

    std::map<std::wstring, VolumeQueue, LessNoCase> m_volumes;      // with readings that wait
    std::multimap<std::wstring, std::list<Job>::iterator> m_byPath; // by the path in lower case
    std::size_t m_size = 0;
    std::uint64_t m_made = 0;
};

// Shared by the readers, which never let it go, and so never destroyed.
struct Readers
{
    RecursiveMutex lock; // a critical section, which the conditions wait on
    std::array<Reader, kMaxReaders> readers;
    Queue queue;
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
    while (!all->queue.Empty())
    {
        Reader* const reader = all->FindFree();
        if (!reader)
            return;
        std::optional<Job> next = all->queue.Take(
            [&](std::wstring_view volume, bool urgent) { return all->shares.MayBegin(volume, urgent, now); });
        if (!next)
            return;
        if (!Hand(all, *reader, *next, now))
        {
            all->queue.Push(std::move(*next)); // it waits for a reader that can be made
            return;
        }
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
    // What the user asks about goes first; a worker's reading goes after what waits before it.
    if (!job.urgent)
        HandQueued(all, now);
    Reader* const reader = all->FindFree();
    if (!reader || !all->shares.MayBegin(job.volume, job.urgent, now))
    {
        const bool stalled = all->shares.IsLate(job.volume, now) || all->shares.AllSlow(now);
        const bool urgent = job.urgent;
        all->queue.Push(std::move(job));
        if (urgent)
            HandQueued(all, now);
        return stalled ? Handed::Stalled : Handed::Queued;
    }
    const Handed handed = Hand(all, *reader, job, now) ? Handed::Begun : Handed::Dropped;
    if (job.urgent)
        HandQueued(all, now);
    return handed;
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
    if (all->queue.Raise(path))
        HandQueued(all, Clock::now());
}

void HandQueuedReadings()
{
    const std::shared_ptr<Readers> all = TheReaders();
    const Clock::time_point now = Clock::now();
    const std::lock_guard lock{all->lock};
    if (all->queue.Empty() || now - all->handedQueued < kHandQueuedEvery)
        return;
    HandQueued(all, now);
}

} // namespace ovra
