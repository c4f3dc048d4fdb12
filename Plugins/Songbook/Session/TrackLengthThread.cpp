#include "Songbook/Session/TrackLengthThread.h"

#include "Base/AskAgain.h"
#include "Base/Path.h"
#include "Base/Text.h"
#include "Songbook/Session/TrackQueries.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace ovra {

using Clock = std::chrono::steady_clock;

// How often the count of a volume with entries not known yet is looked at. The core keeps it in memory, and a share
// that wakes is seen by it within that time, whatever the pause of the volume's own questions has grown to.
constexpr std::chrono::seconds kCountLook{1};

// Everything that the worker uses. A worker that is left behind at the end, stuck in a measurement, keeps it.
struct TrackLengthThread::Jobs
{
    using Key = const PlaylistEntry*;
    using Later = std::multimap<Clock::time_point, Key>;

    // One an entry at most, from when it is wanted until it has what it lacked or is gone.
    struct Job
    {
        std::weak_ptr<PlaylistEntry> entry; // one that is removed meanwhile is dropped
        std::wstring path;
        std::wstring volume;
        bool wantsTags = false;
        bool wantsLength = true;
        AskAgain asking;          // its own pause, while its volume answers
        std::uint64_t ticket = 0; // of its place in `waiting` or among its volume's parked entries, while it has one
        std::optional<Later::iterator> later;
        bool parked = false;
        bool examined = false;
        bool firstWhenExamined = false; // wanted first while it was being examined
    };

    // The entries of a volume that are not known yet. While the volume is silent, those whose reading is out are
    // parked, and the volume alone is looked at: its count, and one of them. Those whose file answered with an error,
    // and those put off while the volume answers, wait out their own pauses.
    struct Volume
    {
        std::deque<std::pair<Key, std::uint64_t>> parked; // in order; a ticket that is no longer its job's is skipped
        std::size_t parkedCount = 0;
        std::unordered_set<Key> later;
        AskAgain looking; // at the volume, with its count as it was at each look
        Clock::time_point lookAt;
        std::wstring path; // a file of it, to ask with

        bool IsEmpty() const { return parkedCount == 0 && later.empty(); }
    };

    explicit Jobs(const HostClient& client) : host(client) {}

    // Under the lock.
    bool HasWork() const { return !paused && (!waiting.empty() || !later.empty() || parkedCount > 0); }
    void Want(const EntryPtr& entry, bool first);
    void Enqueue(Key key, Job& job, bool first);
    void Unschedule(Key key, Job& job);
    void TakeDueJobs(Clock::time_point now);
    void EndPausesOf(Volume& volume);
    void PutOff(Key key, Job& job, unsigned answers, bool failed, Clock::time_point now);
    std::optional<Key> TakeNext();
    std::optional<Clock::time_point> NextLook() const;
    void LookAt(Volume& volume, unsigned count, Clock::time_point now);
    void LookAtVolumes(std::unique_lock<std::mutex>& guard, Clock::time_point now);

    void Run(const std::stop_token& stop);
    Result Examine(Job& job, const std::stop_token& stop) const;

    const HostClient host;

    std::mutex lock;
    std::condition_variable changed;
    std::unordered_map<Key, Job> jobs;
    std::deque<std::pair<Key, std::uint64_t>>
        waiting; // in order, by ticket; a ticket that is no longer its job's is skipped
    Later later; // by the time to ask again
    std::unordered_map<std::wstring, Volume> volumes; // of the jobs not known yet, kept while the worker looks at them
    std::size_t parkedCount = 0;                      // of all volumes
    std::vector<Result> results;
    std::uint64_t nextTicket = 1;
    bool paused = false;
    bool stopping = false;
};

// An entry that is wanted again keeps its one job and its pause; one wanted first is asked about next.
void TrackLengthThread::Jobs::Want(const EntryPtr& entry, bool first)
{
    const Key key = entry.get();
    auto [found, made] = jobs.try_emplace(key);
    Job& job = found->second;
    if (!made && job.entry.lock() != entry)
    {
        // Another entry had its place in memory: what is left of it goes.
        Unschedule(key, job);
        job = {};
        made = true;
    }
    if (made)
    {
        job.entry = entry;
        job.path = entry->m_path;
        job.volume = ToLower(VolumeOf(entry->m_path));
    }
    job.wantsTags |= entry->m_awaitsTags;
    job.wantsLength = true;
    if (job.examined)
        job.firstWhenExamined |= first;
    else if (made || first)
        Enqueue(key, job, first);
}

// Under the lock: takes the job out of `later` and out of its volume's parked entries, if it is there.
void TrackLengthThread::Jobs::Unschedule(Key key, Job& job)
{
    const auto volume = volumes.find(job.volume);
    if (job.later)
    {
        later.erase(*std::exchange(job.later, std::nullopt));
        if (volume != volumes.end())
            volume->second.later.erase(key);
    }
    if (std::exchange(job.parked, false) && volume != volumes.end())
    {
        --volume->second.parkedCount;
        --parkedCount;
    }
}

// Under the lock: gives the job a place in `waiting`.
void TrackLengthThread::Jobs::Enqueue(Key key, Job& job, bool first)
{
    Unschedule(key, job);
    job.ticket = nextTicket++;
    if (first)
        waiting.emplace_front(key, job.ticket);
    else
        waiting.emplace_back(key, job.ticket);
}

void TrackLengthThread::Jobs::TakeDueJobs(Clock::time_point now)
{
    while (!later.empty() && later.begin()->first <= now)
    {
        const Key key = later.begin()->second;
        Enqueue(key, jobs.at(key), false);
    }
}

// The volume answers again: its entries are asked about now, in their order, with their pauses from the start.
void TrackLengthThread::Jobs::EndPausesOf(Volume& volume)
{
    std::vector<Key> keys{volume.later.begin(), volume.later.end()};
    for (const auto& [key, ticket] : std::exchange(volume.parked, {}))
    {
        if (const auto job = jobs.find(key); job != jobs.end() && job->second.parked && job->second.ticket == ticket)
            keys.push_back(key);
    }
    for (const Key key : keys)
    {
        Job& job = jobs.at(key);
        job.asking = {};
        Enqueue(key, job, false);
    }
}

// Under the lock: a job whose file has not answered waits. `answers` is its volume's count from before it was asked.
void TrackLengthThread::Jobs::PutOff(Key key, Job& job, unsigned answers, bool failed, Clock::time_point now)
{
    auto [found, made] = volumes.try_emplace(job.volume);
    Volume& volume = found->second;
    if (made || volume.IsEmpty())
        volume.path = job.path;
    if (made)
    {
        // Its first look tells whether it answers meanwhile.
        volume.looking.PutOff(answers, now);
        volume.lookAt = volume.looking.Due();
    }
    if (failed || volume.looking.HasVolumeAnswered())
    {
        job.asking.PutOff(answers, now);
        job.later = later.emplace(job.asking.Due(), key);
        volume.later.insert(key);
        return;
    }
    job.parked = true;
    job.ticket = nextTicket++;
    volume.parked.emplace_back(key, job.ticket);
    ++volume.parkedCount;
    ++parkedCount;
}

// Under the lock: the next job to examine, taken out of the queue.
std::optional<TrackLengthThread::Jobs::Key> TrackLengthThread::Jobs::TakeNext()
{
    while (!waiting.empty())
    {
        const auto [key, ticket] = waiting.front();
        waiting.pop_front();
        const auto found = jobs.find(key);
        if (found == jobs.end() || found->second.ticket != ticket || found->second.examined || found->second.later ||
            found->second.parked)
            continue;
        if (found->second.entry.expired())
        {
            jobs.erase(found);
            continue;
        }
        return key;
    }
    return std::nullopt;
}

// Under the lock.
std::optional<Clock::time_point> TrackLengthThread::Jobs::NextLook() const
{
    std::optional<Clock::time_point> next;
    for (const auto& [name, volume] : volumes)
    {
        if (!volume.IsEmpty())
            next = std::min(next.value_or(volume.lookAt), volume.lookAt);
    }
    return next;
}

// Under the lock: the volume's own look, with its count as it is now. A volume that answers after a silence has all
// its entries asked about; one that is still silent has the first of its parked entries asked about, for them all.
void TrackLengthThread::Jobs::LookAt(Volume& volume, unsigned count, Clock::time_point now)
{
    if (volume.looking.PutOff(count, now))
    {
        EndPausesOf(volume);
        return;
    }
    if (volume.looking.HasVolumeAnswered())
        return;
    // Entries that are gone on the way are dropped, so that a list of a dead share that is replaced costs nothing.
    while (!volume.parked.empty())
    {
        const auto [key, ticket] = volume.parked.front();
        volume.parked.pop_front();
        const auto job = jobs.find(key);
        if (job == jobs.end() || !job->second.parked || job->second.ticket != ticket)
            continue;
        if (job->second.entry.expired())
        {
            Unschedule(key, job->second);
            jobs.erase(job);
            continue;
        }
        Enqueue(key, job->second, false);
        return;
    }
}

// Asks the core, without the lock, for the count of each volume with entries not known yet that is due to be looked
// at. A volume that has answered since its last look, after a silence, has them all asked about at once; one that is
// still silent has one of its parked entries asked about, in turn, as a file that answers says so too. While a volume
// goes on answering, as a share that has woken works through its files, each entry waits out its own pause: asking
// every entry again at each look would cost the whole backlog each time.
void TrackLengthThread::Jobs::LookAtVolumes(std::unique_lock<std::mutex>& guard, Clock::time_point now)
{
    std::erase_if(volumes, [&](const auto& volume) { return volume.second.IsEmpty() && volume.second.lookAt <= now; });
    std::vector<std::pair<std::wstring, std::wstring>> asked; // volume, a path of it
    for (const auto& [name, volume] : volumes)
    {
        if (!volume.IsEmpty() && volume.lookAt <= now)
            asked.emplace_back(name, volume.path);
    }
    guard.unlock();
    std::vector<unsigned> counts;
    for (const auto& [name, path] : asked)
        counts.push_back(FetchVolumeAnswers(host, path));
    guard.lock();
    for (std::size_t i = 0; i < asked.size(); ++i)
    {
        const auto found = volumes.find(asked[i].first);
        if (found == volumes.end())
            continue;
        Volume& volume = found->second;
        // Between the volume's own looks, which space out the questions to its files, only its count moving counts.
        if (volume.looking.IsDue(counts[i], now))
            LookAt(volume, counts[i], now);
        volume.lookAt = std::min(volume.looking.Due(), now + kCountLook);
    }
}

void TrackLengthThread::Jobs::Run(const std::stop_token& stop)
{
    std::unique_lock guard{lock};
    while (HasWork() && !stop.stop_requested() && !stopping)
    {
        const Clock::time_point now = Clock::now();
        TakeDueJobs(now);
        if (const std::optional<Clock::time_point> look = NextLook(); look && *look <= now)
        {
            LookAtVolumes(guard, now);
            continue;
        }
        const std::optional<Key> key = TakeNext();
        if (!key)
        {
            if (!HasWork())
                break; // only tickets that were no longer their jobs'
            // Nothing can change before then but a stop or a new wish, which notify: a wait that a stop token ends
            // can hang for good with this library.
            Clock::time_point wake = later.empty() ? now + AskAgain::kLongestPause : later.begin()->first;
            if (const std::optional<Clock::time_point> look = NextLook())
                wake = std::min(wake, *look);
            changed.wait_until(guard, wake);
            continue;
        }
        Job* job = &jobs.at(*key);
        job->examined = true;
        Job asked = *job;
        // Held while it is examined, so that no other entry takes its place in memory meanwhile.
        const EntryPtr held = job->entry.lock();
        guard.unlock();
        // Asked before the file, so that an answer of its volume meanwhile is not missed.
        const unsigned answers = FetchVolumeAnswers(host, asked.path);
        Result result = Examine(asked, stop);
        const bool known = result.tags || result.length;
        // A file that answered with an error is no sign of a dead volume.
        const bool failed = !known && result.entry && !stop.stop_requested() && FetchReadingFailed(host, asked.path);
        guard.lock();
        if (stop.stop_requested() || stopping)
            break;
        job = &jobs.at(*key);
        job->examined = false;
        job->wantsTags = asked.wantsTags || (job->wantsTags && !result.tags);
        job->wantsLength = asked.wantsLength;
        if (const auto volume = volumes.find(job->volume); known && volume != volumes.end() &&
                                                           volume->second.parkedCount > 0 &&
                                                           !volume->second.looking.HasVolumeAnswered())
        {
            // A file of a volume that was silent has answered, so the volume does.
            volume->second.looking.Answered(Clock::now());
            volume->second.lookAt = volume->second.looking.Due();
            EndPausesOf(volume->second);
        }
        if (!result.entry)
            jobs.erase(*key);
        else if (!job->wantsTags && !job->wantsLength)
            jobs.erase(*key);
        else if (std::exchange(job->firstWhenExamined, false))
            Enqueue(*key, *job, true);
        else
            PutOff(*key, *job, answers, failed, Clock::now());
        if (result.entry && known)
            results.push_back(std::move(result));
    }
}

// What it learns, it no longer wants.
TrackLengthThread::Result TrackLengthThread::Jobs::Examine(Job& job, const std::stop_token& stop) const
{
    Result result{job.entry.lock(), std::nullopt, std::nullopt};
    if (!result.entry)
        return result;
    if (job.wantsTags)
    {
        result.tags = FetchEntryTags(host, job.path, stop);
        job.wantsTags = !result.tags;
    }
    if (job.wantsLength && !stop.stop_requested())
    {
        result.length = FetchLength(host, job.path);
        job.wantsLength = !result.length;
    }
    return result;
}

TrackLengthThread::TrackLengthThread(const HostClient& host)
    : m_jobs(std::make_shared<Jobs>(host)), m_thread([jobs = m_jobs](const std::stop_token& stop) { jobs->Run(stop); })
{}

TrackLengthThread::~TrackLengthThread()
{
    RequestStop();
}

void TrackLengthThread::Measure(const Entries& entries)
{
    const std::lock_guard lock{m_jobs->lock};
    for (const EntryPtr& entry : entries)
    {
        if (entry->m_length == kUnknownLength || entry->m_awaitsTags)
            m_jobs->Want(entry, false);
    }
    WakeIfNeeded();
}

void TrackLengthThread::MeasureFirst(const EntryPtr& entry)
{
    const std::lock_guard lock{m_jobs->lock};
    m_jobs->Want(entry, true);
    WakeIfNeeded();
}

void TrackLengthThread::SetPaused(bool paused)
{
    const std::lock_guard lock{m_jobs->lock};
    m_jobs->paused = paused;
    WakeIfNeeded();
}

void TrackLengthThread::RequestStop()
{
    m_thread.RequestStop();
    const std::lock_guard lock{m_jobs->lock};
    m_jobs->stopping = true;
    m_jobs->changed.notify_all();
}

void TrackLengthThread::Stop(OnDemandThread::Clock::time_point deadline)
{
    RequestStop();
    m_thread.Stop(deadline);
}

std::vector<TrackLengthThread::Result> TrackLengthThread::Take()
{
    const std::lock_guard lock{m_jobs->lock};
    return std::exchange(m_jobs->results, {});
}

// Under the lock.
void TrackLengthThread::WakeIfNeeded()
{
    m_jobs->changed.notify_all();
    if (m_jobs->HasWork())
        m_thread.Wake();
}

} // namespace ovra
