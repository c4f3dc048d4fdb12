#include "Songbook/Session/TrackLengthThread.h"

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
        Clock::duration pause = kRetryTime; // before it is asked again, doubling each time
        std::uint64_t ticket = 0;           // of its place in `waiting`, while it has one
        std::optional<Later::iterator> later;
        bool examined = false;
        bool firstWhenExamined = false; // wanted first while it was being examined
    };

    // The entries of a volume that wait out their pause, and the count of its answers when the first of them was
    // asked: one that has changed since ends their pauses.
    struct Volume
    {
        std::unordered_set<Key> later;
        unsigned answers = 0;
        std::wstring path; // a file of it, to ask with
    };

    // What the last look at a volume saw: whether its count had moved since the look before.
    struct Look
    {
        bool moved = false;
        Clock::time_point at;
    };

    explicit Jobs(const HostClient& client) : host(client) {}

    // Under the lock.
    bool HasWork() const { return !paused && (!waiting.empty() || !later.empty()); }
    void Want(const EntryPtr& entry, bool first);
    void Enqueue(Key key, Job& job, bool first);
    void Unschedule(Key key, Job& job);
    void TakeDueJobs(Clock::time_point now);
    void EndPausesOf(const std::wstring& volume);
    void PutOff(Key key, Job& job, unsigned answers, Clock::time_point now);
    std::optional<Key> TakeNext();
    void LookAtVolumes(std::unique_lock<std::mutex>& guard);

    void Run(const std::stop_token& stop);
    Result Examine(Job& job, const std::stop_token& stop) const;

    const HostClient host;

    std::mutex lock;
    std::condition_variable changed;
    std::unordered_map<Key, Job> jobs;
    std::deque<std::pair<Key, std::uint64_t>>
        waiting; // in order, by ticket; a ticket that is no longer its job's is skipped
    Later later; // files still being read, by the time to ask again
    std::unordered_map<std::wstring, Volume> volumes; // of the jobs in `later`
    std::unordered_map<std::wstring, Look> looks;     // of the volumes looked at lately
    std::vector<Result> results;
    std::uint64_t nextTicket = 1;
    Clock::time_point nextVolumeLook;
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

// Under the lock: takes the job out of `later`, if it is there.
void TrackLengthThread::Jobs::Unschedule(Key key, Job& job)
{
    if (!job.later)
        return;
    later.erase(*std::exchange(job.later, std::nullopt));
    if (const auto volume = volumes.find(job.volume); volume != volumes.end())
    {
        volume->second.later.erase(key);
        if (volume->second.later.empty())
            volumes.erase(volume);
    }
}

// Under the lock: gives the job a place in `waiting`, out of `later`.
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

// The volume answers again: its entries are asked about now, with their pauses from the start.
void TrackLengthThread::Jobs::EndPausesOf(const std::wstring& volume)
{
    const auto found = volumes.find(volume);
    if (found == volumes.end())
        return;
    const std::unordered_set<Key> keys = std::move(found->second.later);
    volumes.erase(found);
    for (const Key key : keys)
    {
        Job& job = jobs.at(key);
        later.erase(*std::exchange(job.later, std::nullopt));
        job.pause = kRetryTime;
        Enqueue(key, job, false);
    }
}

// Under the lock: a job whose file has not answered waits out its pause. `answers` is its volume's count from before
// it was asked.
void TrackLengthThread::Jobs::PutOff(Key key, Job& job, unsigned answers, Clock::time_point now)
{
    job.later = later.emplace(now + job.pause, key);
    job.pause = std::min(2 * job.pause, Clock::duration{kMostRetryTime});
    auto [volume, made] = volumes.try_emplace(job.volume);
    if (made)
    {
        volume->second.answers = answers;
        volume->second.path = job.path;
    }
    volume->second.later.insert(key);
}

// Under the lock: the next job to examine, taken out of the queue.
std::optional<TrackLengthThread::Jobs::Key> TrackLengthThread::Jobs::TakeNext()
{
    while (!waiting.empty())
    {
        const auto [key, ticket] = waiting.front();
        waiting.pop_front();
        const auto found = jobs.find(key);
        if (found == jobs.end() || found->second.ticket != ticket || found->second.examined || found->second.later)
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

// Asks the core, without the lock, whether the volumes that are waited for have answered since.
void TrackLengthThread::Jobs::LookAtVolumes(std::unique_lock<std::mutex>& guard)
{
    std::vector<std::pair<std::wstring, std::wstring>> asked; // volume, a path of it
    for (const auto& [name, volume] : volumes)
        asked.emplace_back(name, volume.path);
    guard.unlock();
    std::vector<unsigned> counts;
    for (const auto& [name, path] : asked)
        counts.push_back(FetchVolumeAnswers(host, path));
    guard.lock();
    const Clock::time_point now = Clock::now();
    // A look that is missed, as while the worker slept, is as good as one that saw nothing.
    std::erase_if(looks, [&](const auto& look) { return now - look.second.at > 2 * kVolumeLook; });
    for (std::size_t i = 0; i < asked.size(); ++i)
    {
        const auto volume = volumes.find(asked[i].first);
        if (volume == volumes.end())
            continue;
        const bool moved = volume->second.answers != counts[i];
        Look& look = looks[asked[i].first];
        // A volume that was silent and now answers has its entries asked about at once. While it goes on answering,
        // as a share that has woken works through its files, each entry keeps its own pause: asking every entry again
        // at each look would cost the whole backlog each second.
        if (moved && !look.moved)
            EndPausesOf(asked[i].first);
        else if (moved)
            volume->second.answers = counts[i];
        look = {moved, now};
    }
}

void TrackLengthThread::Jobs::Run(const std::stop_token& stop)
{
    std::unique_lock guard{lock};
    while (HasWork() && !stop.stop_requested() && !stopping)
    {
        const Clock::time_point now = Clock::now();
        TakeDueJobs(now);
        if (!volumes.empty() && now >= nextVolumeLook)
        {
            nextVolumeLook = now + kVolumeLook;
            LookAtVolumes(guard);
            continue;
        }
        const std::optional<Key> key = TakeNext();
        if (!key)
        {
            if (!HasWork())
                break; // only tickets that were no longer their jobs'
            // Nothing can change before then but a stop or a new wish, which notify: a wait that a stop token ends
            // can hang for good with this library.
            Clock::time_point wake = later.empty() ? now + kMostRetryTime : later.begin()->first;
            if (!volumes.empty())
                wake = std::min(wake, nextVolumeLook);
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
        guard.lock();
        if (stop.stop_requested() || stopping)
            break;
        job = &jobs.at(*key);
        job->examined = false;
        job->wantsTags = asked.wantsTags || (job->wantsTags && !result.tags);
        job->wantsLength = asked.wantsLength;
        if (!result.entry)
            jobs.erase(*key);
        else if (!job->wantsTags && !job->wantsLength)
            jobs.erase(*key);
        else if (std::exchange(job->firstWhenExamined, false))
            Enqueue(*key, *job, true);
        else
            PutOff(*key, *job, answers, Clock::now());
        if (result.entry && (result.tags || result.length))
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
