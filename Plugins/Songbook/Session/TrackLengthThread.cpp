#include "Songbook/Session/TrackLengthThread.h"

#include "Songbook/Session/TrackQueries.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace ovra {

using Clock = std::chrono::steady_clock;

// How often a worker that waits for the time to ask again looks whether it is to stop.
constexpr std::chrono::milliseconds kStopPoll{20};

// Everything that the worker uses. A worker that is left behind at the end, stuck in a measurement, keeps it.
struct TrackLengthThread::Jobs
{
    struct Job
    {
        std::weak_ptr<PlaylistEntry> entry; // one that is removed meanwhile is skipped
        bool wantsTags = false;
        bool wantsLength = true;
    };

    explicit Jobs(const HostClient& client) : host(client) {}

    // Under the lock.
    bool HasWork() const { return !paused && (!waiting.empty() || !later.empty()); }
    void TakeDueJobs(Clock::time_point now);

    void Run(const std::stop_token& stop);
    Result Examine(Job& job, const std::stop_token& stop) const;

    const HostClient host;

    std::mutex lock;
    std::condition_variable changed;
    std::deque<Job> waiting;
    std::deque<std::pair<Clock::time_point, Job>> later; // files still being read, by the time to ask again
    std::vector<Result> results;
    bool paused = false;
};

void TrackLengthThread::Jobs::TakeDueJobs(Clock::time_point now)
{
    while (!later.empty() && later.front().first <= now)
    {
        waiting.push_back(std::move(later.front().second));
        later.pop_front();
    }
}

void TrackLengthThread::Jobs::Run(const std::stop_token& stop)
{
    std::unique_lock guard{lock};
    while (HasWork() && !stop.stop_requested())
    {
        TakeDueJobs(Clock::now());
        if (waiting.empty())
        {
            // The stop is looked at now and then: a wait that a stop token ends can hang for good with this library.
            changed.wait_until(guard, std::min(later.front().first, Clock::now() + kStopPoll));
            continue;
        }
        Job job = std::move(waiting.front());
        waiting.pop_front();
        guard.unlock();
        Result result = Examine(job, stop);
        guard.lock();
        if (!result.entry || stop.stop_requested())
            continue;
        if (job.wantsTags || job.wantsLength)
            later.emplace_back(Clock::now() + kRetryTime, std::move(job));
        if (result.tags || result.length)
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
        if (entry->m_length == kUnknownLength || entry->m_awaitsTags)
            m_jobs->waiting.push_back({entry, entry->m_awaitsTags, true});
    }
    WakeIfNeeded();
}

void TrackLengthThread::MeasureFirst(const EntryPtr& entry)
{
    const std::lock_guard lock{m_jobs->lock};
    m_jobs->waiting.push_front({entry, entry->m_awaitsTags, true});
    WakeIfNeeded();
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
