#include "Songbook/Session/TrackLengthThread.h"

#include "Songbook/Session/TrackQueries.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace ovra {

using Clock = std::chrono::steady_clock;

// Everything that the worker uses. A worker that is left behind at the end, stuck in a measurement, keeps it.
struct TrackLengthThread::Jobs
{
    struct Job
    {
        std::weak_ptr<PlaylistEntry> entry; // one that is removed meanwhile is skipped
        bool wantsTags = false;
        bool wantsLength = true;
        Clock::duration pause = kRetryTime; // before it is asked again, growing each time
    };

    explicit Jobs(const HostClient& client) : host(client) {}

    // Under the lock.
    bool HasWork() const { return !paused && (!waiting.empty() || !later.empty()); }
    void TakeDueJobs(Clock::time_point now);
    void WantTags(const EntryPtr& entry);

    void Run(const std::stop_token& stop);
    Result Examine(Job& job, const std::stop_token& stop) const;

    const HostClient host;

    std::mutex lock;
    std::condition_variable changed;
    std::deque<Job> waiting;
    std::multimap<Clock::time_point, Job> later; // files still being read, by the time to ask again
    std::set<std::weak_ptr<PlaylistEntry>, std::owner_less<>> queued; // waiting or later, asked once however often
    std::vector<Result> results;
    bool paused = false;
    std::weak_ptr<PlaylistEntry> examined; // whose job is out of the queues meanwhile
    bool examinedWantsTags = false;
};

void TrackLengthThread::Jobs::TakeDueJobs(Clock::time_point now)
{
    while (!later.empty() && later.begin()->first <= now)
    {
        waiting.push_back(std::move(later.begin()->second));
        later.erase(later.begin());
    }
}

// Of an entry that is queued already; under the lock.
void TrackLengthThread::Jobs::WantTags(const EntryPtr& entry)
{
    for (Job& job : waiting)
        job.wantsTags |= job.entry.lock() == entry;
    for (auto& [due, job] : later)
        job.wantsTags |= job.entry.lock() == entry;
    examinedWantsTags |= examined.lock() == entry;
}

void TrackLengthThread::Jobs::Run(const std::stop_token& stop)
{
    std::unique_lock guard{lock};
    while (HasWork() && !stop.stop_requested())
    {
        TakeDueJobs(Clock::now());
        if (waiting.empty())
        {
            // Nothing can change before then, but a stop, which RequestStop tells: a wait that a stop token ends can
            // hang for good with this library.
            changed.wait_until(guard, later.begin()->first);
            continue;
        }
        Job job = std::move(waiting.front());
        waiting.pop_front();
        examined = job.entry;
        guard.unlock();
        Result result = Examine(job, stop);
        guard.lock();
        examined.reset();
        job.wantsTags |= std::exchange(examinedWantsTags, false);
        if (stop.stop_requested())
            continue;
        if (result.entry && (job.wantsTags || job.wantsLength))
        {
            const Clock::duration pause =
                std::exchange(job.pause, std::min(2 * job.pause, Clock::duration{kMostRetryTime}));
            later.emplace(Clock::now() + pause, std::move(job));
        }
        else
        {
            queued.erase(job.entry);
        }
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
        result.tags = FetchEntryTags(host, result.entry->m_path, stop);
        job.wantsTags = !result.tags;
    }
    if (job.wantsLength && !stop.stop_requested())
    {
        result.length = FetchLength(host, result.entry->m_path);
        job.wantsLength = !result.length;
    }
    return result;
}

TrackLengthThread::TrackLengthThread(const HostClient& host)
    : m_jobs(std::make_shared<Jobs>(host)), m_thread([jobs = m_jobs](const std::stop_token& stop) { jobs->Run(stop); })
{}

void TrackLengthThread::Measure(const Entries& entries)
{
    const std::lock_guard lock{m_jobs->lock};
    for (const EntryPtr& entry : entries)
    {
        if (entry->m_length != kUnknownLength && !entry->m_awaitsTags)
            continue;
        if (m_jobs->queued.insert(entry).second)
            m_jobs->waiting.push_back({entry, entry->m_awaitsTags, true});
        else if (entry->m_awaitsTags)
            m_jobs->WantTags(entry);
    }
    WakeIfNeeded();
}

// One that is asked about already is asked again now, and keeps its pause.
void TrackLengthThread::MeasureFirst(const EntryPtr& entry)
{
    const std::lock_guard lock{m_jobs->lock};
    Jobs::Job job{entry, entry->m_awaitsTags, true};
    if (!m_jobs->queued.insert(entry).second)
    {
        std::erase_if(m_jobs->waiting, [&](const Jobs::Job& waiting) { return waiting.entry.lock() == entry; });
        const auto later =
            std::ranges::find_if(m_jobs->later, [&](const auto& due) { return due.second.entry.lock() == entry; });
        if (later != m_jobs->later.end())
        {
            job.pause = later->second.pause;
            m_jobs->later.erase(later);
        }
    }
    m_jobs->waiting.push_front(std::move(job));
    WakeIfNeeded();
}

void TrackLengthThread::RequestStop()
{
    m_thread.RequestStop();
    const std::lock_guard lock{m_jobs->lock};
    m_jobs->changed.notify_all();
}

void TrackLengthThread::SetPaused(bool paused)
{
    const std::lock_guard lock{m_jobs->lock};
    m_jobs->paused = paused;
    WakeIfNeeded();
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
