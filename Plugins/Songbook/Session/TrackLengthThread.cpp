#include "Songbook/Session/TrackLengthThread.h"

#include "Songbook/Session/TrackQueries.h"

#include <utility>

namespace ovra {

TrackLengthThread::TrackLengthThread(const HostClient& host)
    : m_host(host), m_thread([this](const std::stop_token& stop) { Run(stop); })
{}

void TrackLengthThread::Measure(const Entries& entries)
{
    const std::lock_guard lock{m_lock};
    for (const EntryPtr& entry : entries)
    {
        if (entry->m_length == kUnknownLength || entry->m_awaitsTags)
            m_jobs.push_back({entry, entry->m_awaitsTags});
    }
    WakeIfNeeded();
}

void TrackLengthThread::MeasureFirst(const EntryPtr& entry)
{
    const std::lock_guard lock{m_lock};
    m_jobs.push_front({entry, entry->m_awaitsTags});
    WakeIfNeeded();
}

void TrackLengthThread::SetPaused(bool paused)
{
    const std::lock_guard lock{m_lock};
    m_paused = paused;
    WakeIfNeeded();
}

std::vector<TrackLengthThread::Result> TrackLengthThread::Take()
{
    const std::lock_guard lock{m_lock};
    return std::exchange(m_results, {});
}

void TrackLengthThread::WakeIfNeeded()
{
    if (HasWork())
        m_thread.Wake();
}

void TrackLengthThread::Run(const std::stop_token& stop)
{
    std::unique_lock lock{m_lock};
    while (HasWork() && !stop.stop_requested())
    {
        const Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        Result result = Examine(job);
        lock.lock();
        if (result.entry)
            m_results.push_back(std::move(result));
    }
}

TrackLengthThread::Result TrackLengthThread::Examine(const Job& job) const
{
    Result result{job.entry.lock(), 0, std::nullopt};
    if (!result.entry)
        return result;
    if (job.wantsTags)
        result.tags = FetchEntryTags(m_host, result.entry->m_path);
    result.length = FetchLength(m_host, result.entry->m_path);
    return result;
}

} // namespace ovra
