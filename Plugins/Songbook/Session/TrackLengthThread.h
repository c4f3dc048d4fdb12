// Finds out in the background what listed entries still lack: their length, and the tags of those that came from a
// playlist file without a title. It reads nothing of an entry but its path; the interface thread applies the results.
//
// An entry is asked about once however often it is wanted. One whose file is still being read, or could not be read, is
// asked about again later (Base/AskAgain.h), so that a share that stays dead costs little and one that wakes has its
// entries read soon after. While a volume is silent, the entries whose reading is out wait for it together: the worker
// looks only at the volume, asking for its count of answers every second and about one of them in turn at a pause that
// doubles from a second to half a minute, and asks about them all once either says that it answers. While the volume
// answers, as a share that has woken works through its files, and for a file whose reading ended in an error, each
// entry waits out its own pause. Meanwhile the worker sleeps.
#pragma once

#include "Base/OnDemandThread.h"
#include "Framework/Messages/HostClient.h"
#include "Songbook/List/PlaylistEntry.h"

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

    explicit TrackLengthThread(const HostClient& host);
    ~TrackLengthThread();
    TrackLengthThread(const TrackLengthThread&) = delete;
    TrackLengthThread& operator=(const TrackLengthThread&) = delete;

    // Queues those of the entries that lack something.
    void Measure(const Entries& entries);

    // Ahead of everything that is waiting.
    void MeasureFirst(const EntryPtr& entry);

    // While files are being added, the disk is left to the loader.
    void SetPaused(bool paused);

    std::vector<Result> Take();

    void RequestStop();
    void Stop(OnDemandThread::Clock::time_point deadline);

private:
    struct Jobs;

    void WakeIfNeeded();

    std::shared_ptr<Jobs> m_jobs; // shared with the worker, which may outlive this
    OnDemandThread m_thread;
};

} // namespace ovra
