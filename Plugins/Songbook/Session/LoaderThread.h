// Turns queued paths into entries in the background: it scans folders, reads playlists, drops what the player cannot
// play and fetches tags. It never touches the playlist; the interface thread collects the entries on its timer, which
// also folds any amount of progress into one report.
//
// A path whose question to the disk is not answered in time, as on a share that is waking or has stopped answering,
// is set aside rather than dropped: the paths after it go on, and its entries arrive whenever its answer comes, marked
// with a place of their own that stands where the path was added. A folder whose disk answers with an error, rather
// than that it is not there, is set aside too, and asked again later.
#pragma once

#include "Base/OnDemandThread.h"
#include "Framework/Messages/HostClient.h"
#include "Songbook/List/PlaylistEntry.h"

#include <functional>
#include <optional>

namespace ovra {

// In files, since the loader was last idle.
struct AddingProgress
{
    unsigned done = 0;
    unsigned total = 0;
};

// Where arriving entries go: where paths are being added, or a place that a path set aside has opened.
inline constexpr unsigned kWhereAdded = 0;

// In the order in which they came about.
struct Arrival
{
    unsigned place = kWhereAdded;
    Entries entries{};
    unsigned opens = kWhereAdded; // a new place, at the end of `place` so far, before the entries
};

class LoaderThread
{
public:
    struct Report
    {
        std::vector<Arrival> arrivals;
        std::optional<AddingProgress> progress; // none once no path is waiting; those set aside may still come
        bool setAside = false;                  // some are
    };

    explicit LoaderThread(const HostClient& host);

    // A file, folder, playlist or address; the worker finds out which.
    void QueuePath(std::wstring path);

    // Drops the waiting paths, those set aside and the one being worked on, without waiting. Finished entries can still
    // be taken.
    void AbortAdding();

    // Calls it once, on the worker, as soon as no path is waiting; never once the worker has been asked to stop.
    void CallWhenFinished(std::function<void()> callback);

    Report Take();

    // The paths that the worker has not finished with, those set aside included, in their order: files found, and the
    // paths still to be asked about, listed or read.
    std::vector<std::wstring> Unfinished() const;

    // What the worker finished before it was stopped can still be taken.
    void RequestStop() { m_thread.RequestStop(); }
    void Stop(OnDemandThread::Clock::time_point deadline) { m_thread.Stop(deadline); }

private:
    struct Queues;

    std::shared_ptr<Queues> m_queues; // shared with the worker, which may outlive this
    OnDemandThread m_thread;
};

} // namespace ovra
