// Finds out in the background what listed entries still lack: their length, and the tags of those that came from a
// playlist file without a title. It reads nothing of an entry but its path; the interface thread applies the results.
// A file whose reading is still under way is asked about again a little later, until its answer has come.
#pragma once

#include "Base/OnDemandThread.h"
#include "Framework/Messages/HostClient.h"
#include "Songbook/List/PlaylistEntry.h"

#include <chrono>
#include <optional>

namespace ovra {

class TrackLengthThread
{
public:
    struct Result
    {
        EntryPtr entry;
        std::optional<int> length; // none while not known yet
        std::optional<EntryTags> tags;
    };

    // How long a file that is still being read is left before it is asked about again.
    static constexpr std::chrono::milliseconds kRetryTime{1000};

    explicit TrackLengthThread(const HostClient& host);

    // Queues those of the entries that lack something.
    void Measure(const Entries& entries);

    // Ahead of everything that is waiting.
    void MeasureFirst(const EntryPtr& entry);

    // While files are being added, the disk is left to the loader.
    void SetPaused(bool paused);

    std::vector<Result> Take();

    void RequestStop() { m_thread.RequestStop(); }
    void Stop(OnDemandThread::Clock::time_point deadline) { m_thread.Stop(deadline); }

private:
    struct Jobs;

    void WakeIfNeeded();

    std::shared_ptr<Jobs> m_jobs; // shared with the worker, which may outlive this
    OnDemandThread m_thread;
};

} // namespace ovra
