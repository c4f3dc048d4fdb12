// Finds out in the background what listed entries still lack: their length, and the tags of those that came from a
// playlist file without a title. It reads nothing of an entry but its path; the interface thread applies the results.
#pragma once

#include "Base/OnDemandThread.h"
#include "Framework/Messages/HostClient.h"
#include "Songbook/List/PlaylistEntry.h"

#include <deque>
#include <mutex>
#include <optional>

namespace ovra {

class TrackLengthThread
{
public:
    struct Result
    {
        EntryPtr entry;
        int length = 0;
        std::optional<EntryTags> tags;
    };

    explicit TrackLengthThread(const HostClient& host);

    // Queues those of the entries that lack something.
    void Measure(const Entries& entries);

    // Ahead of everything that is waiting.
    void MeasureFirst(const EntryPtr& entry);

    // While files are being added, the disk is left to the loader.
    void SetPaused(bool paused);

    std::vector<Result> Take();

private:
    struct Job
    {
        std::weak_ptr<PlaylistEntry> entry; // one that is removed meanwhile is skipped
        bool wantsTags = false;
    };

    // Both under the lock.
    bool HasWork() const { return !m_paused && !m_jobs.empty(); }
    void WakeIfNeeded();

    void Run(const std::stop_token& stop);
    Result Examine(const Job& job) const;

    const HostClient m_host;

    std::mutex m_lock;
    std::deque<Job> m_jobs;
    std::vector<Result> m_results;
    bool m_paused = false;

    OnDemandThread m_thread; // last, so that it is joined first
};

} // namespace ovra
