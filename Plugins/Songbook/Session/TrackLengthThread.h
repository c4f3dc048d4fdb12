// Finds out in the background what listed entries still lack: their length, and the tags of those that came from a
// playlist file without a title. It reads nothing of an entry but its path; the interface thread applies the results.
//
// An entry is asked about once however often it is wanted. A file whose reading is still under way, or could not read
// it, is asked about again after a pause that doubles each time, from kRetryTime to kMostRetryTime, so that a share
// that stays dead costs little; the pauses of a volume's entries end as soon as the volume answers again after a
// silence, so that a share that wakes has its entries read at once, and while it goes on answering each entry keeps
// its own pause. Meanwhile the worker sleeps, but for a look every kVolumeLook at
// whether a volume that it waits for has answered, which asks nothing of the disk.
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

    // How long a file that is still being read is left before it is asked about again, at first and at most.
    static constexpr std::chrono::milliseconds kRetryTime{1000};
    static constexpr std::chrono::milliseconds kMostRetryTime{30'000};
    // How often the worker looks whether a volume whose entries wait out their pause has answered.
    static constexpr std::chrono::milliseconds kVolumeLook{1000};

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
