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

// The readings of one folder that wait, oldest first: what the user has asked about, and the rest.
struct FolderQueue
{
    std::list<Job> urgent;
    std::list<Job> normal;

    std::list<Job>& Of(bool urgentOnes) { return urgentOnes ? urgent : normal; }
};

using Folders = std::map<std::wstring, FolderQueue, LessNoCase>;

// The readings of one volume that wait, by folder, and the folders by the age of their oldest reading of each kind.
struct VolumeQueue
{
    Folders folders;
    std::array<std::map<std::uint64_t, Folders::iterator>, 2> fronts; // normal, urgent
};

// The readings that wait, by volume and folder, so that choosing the next one looks at the volumes alone and at a few
// folders of each, and by path, so that the one that the user asks about is found in a step.
class Queue
{
public:
    // At most this many folders hold work of their own that may keep their readings waiting (one for each thread):
    // past them, what one folder of a volume may not begin, none may.
    explicit Queue(std::size_t heldFolders) : m_heldFolders(heldFolders) {}

    bool Empty() const { return m_size == 0; }

    void Push(Job job)
    {
        if (job.order == 0) // one that could not be handed keeps its place
            job.order = ++m_made;
        VolumeQueue& volume = m_volumes[job.volume];
        const auto folder = volume.folders.try_emplace(std::wstring{FolderOf(job.path)}).first;
        const std::wstring path = ToLower(job.path);
        const bool urgent = job.urgent;
        Change(volume, folder, urgent, [&](std::list<Job>& list) {
            list.push_back(std::move(job));
            m_byPath.emplace(path, std::prev(list.end()));
        });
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
            VolumeQueue& volume = m_volumes.find(job.volume)->second;
            const auto folder = volume.folders.find(FolderOf(job.path));
            job.urgent = raised = true;
            Change(volume, folder, false, [&](std::list<Job>& normal) {
                Change(volume, folder, true,
                       [&](std::list<Job>& urgent) { urgent.splice(urgent.end(), normal, found->second); });
            });
        }
        return raised;
    }

    // The oldest urgent reading that may begin now, else the oldest other one, taken from the queue.
    template <class MayBegin, class HoldsItsVolume>
    std::optional<Job> Take(MayBegin mayBegin, HoldsItsVolume holdsItsVolume)
    {
        for (const bool urgent : {true, false})
        {
            struct Oldest
            {
                VolumeQueue* volume;
                Folders::iterator folder;
                std::uint64_t order;
            };
            std::optional<Oldest> oldest;
            for (auto& [name, volume] : m_volumes)
            {
                std::size_t looked = 0;
                for (const auto& [order, folder] : volume.fronts[urgent])
                {
                    if ((oldest && order > oldest->order) || looked++ > m_heldFolders)
                        break;
                    const std::wstring_view path{folder->second.Of(urgent).front().path};
                    if (mayBegin(path, urgent))
                    {
                        oldest = Oldest{&volume, folder, order};
                        break;
                    }
                    if (holdsItsVolume(path, urgent)) // no other folder of it may begin either
                        break;
                }
            }
            if (oldest)
                return Pop(*oldest->volume, oldest->folder, urgent);
        }
        return std::nullopt;
    }

private:
    // Changes a list of the folder, and keeps the folder's place among the volume's by the list's oldest reading.
    template <class Edit>
    static void Change(VolumeQueue& volume, Folders::iterator folder, bool urgent, Edit change)
    {
        std::list<Job>& list = folder->second.Of(urgent);
        if (!list.empty())
            volume.fronts[urgent].erase(list.front().order);
        change(list);
        if (!list.empty())
            volume.fronts[urgent].emplace(list.front().order, folder);
    }

    Job Pop(VolumeQueue& volume, Folders::iterator folder, bool urgent)
    {
        std::list<Job>& list = folder->second.Of(urgent);
        const auto [first, last] = m_byPath.equal_range(ToLower(list.front().path));
        for (auto found = first; found != last; ++found)
        {
            if (found->second == list.begin())
            {
                m_byPath.erase(found);
                break;
            }
        }
        Job job;
        Change(volume, folder, urgent, [&](std::list<Job>& jobs) {
            job = std::move(jobs.front());
            jobs.pop_front();
        });
        --m_size;
        if (folder->second.urgent.empty() && folder->second.normal.empty())
            volume.folders.erase(folder);
        if (volume.folders.empty())
            m_volumes.erase(job.volume);
        return job;
    }

    std::size_t m_heldFolders;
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
    Queue queue{kMaxReaders};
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
    reader.share = all->shares.Begin(job.path, now);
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
            [&](std::wstring_view path, bool urgent) { return all->shares.MayBegin(path, urgent, now); },
            [&](std::wstring_view path, bool urgent) { return all->shares.HoldsItsVolume(path, urgent, now); });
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
        all->shares.AskVolumeOf(reader.share, volume, all->lock, [&] { HandQueued(all, Clock::now()); });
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
    if (!reader || !all->shares.MayBegin(job.path, job.urgent, now))
    {
        const bool stalled = all->shares.IsLate(job.path, now) || all->shares.AllSlow(now);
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
    return all->shares.IsLate(path, Clock::now());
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
