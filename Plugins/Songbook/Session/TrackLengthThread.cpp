#include "Songbook/Session/TrackLengthThread.h"

#include "Songbook/Session/TrackQueries.h"

#include <deque>
#include <mutex>
#include <utility>

namespace ovra {

// Everything that the worker uses. A worker that is left behind at the end, stuck in a measurement, keeps it.
struct TrackLengthThread::Jobs
{
    struct Job
    {
        std::weak_ptr<PlaylistEntry> entry; // one that is removed meanwhile is skipped
        bool wantsTags = false;
    };

    explicit Jobs(const HostClient& client) : host(client) {}

    // Under the lock.
    bool HasWork() const { return !paused && !waiting.empty(); }

    void Run(const std::stop_token& stop);
    Result Examine(const Job& job, const std::stop_token& stop) const;

    const HostClient host;

    std::mutex lock;
    std::deque<Job> waiting;
    std::vector<Result> results;
    bool paused = false;
};

void TrackLengthThread::Jobs::Run(const std::stop_token& stop)
{
    std::unique_lock guard{lock};
    while (HasWork() && !stop.stop_requested())
    {
        const Job job = std::move(waiting.front());
        waiting.pop_front();
        guard.unlock();
        Result result = Examine(job, stop);
        guard.lock();
        if (result.entry)
            results.push_back(std::move(result));
    }
}

TrackLengthThread::Result TrackLengthThread::Jobs::Examine(const Job& job, const std::stop_token& stop) const
{
    Result result{job.entry.lock(), 0, std::nullopt};
    if (!result.entry)
        return result;
    if (job.wantsTags)
        result.tags = FetchEntryTags(host, result.entry->m_path, stop);
    if (stop.stop_requested())
        return {};
    result.length = FetchLength(host, result.entry->m_path);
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
            m_jobs->waiting.push_back({entry, entry->m_awaitsTags});
    }
    WakeIfNeeded();
}

void TrackLengthThread::MeasureFirst(const EntryPtr& entry)
{
    const std::lock_guard lock{m_jobs->lock};
    m_jobs->waiting.push_front({entry, entry->m_awaitsTags});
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
    if (m_jobs->HasWork())
        m_thread.Wake();
}

} // namespace ovra
