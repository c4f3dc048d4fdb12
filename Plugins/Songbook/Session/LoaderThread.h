// Turns queued paths into entries in the background: it scans folders, reads playlists, drops what the player cannot
// play and fetches tags. It never touches the playlist; the interface thread collects the entries on its timer, which
// also folds any amount of progress into one report.
#pragma once

#include "Base/FolderWalk.h"
#include "Base/OnDemandThread.h"
#include "Framework/Messages/HostClient.h"
#include "Framework/Messages/PlayerMessages.h"
#include "Songbook/List/PlaylistEntry.h"

#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace ovra {

// In files, since the loader was last idle.
struct AddingProgress
{
    unsigned done = 0;
    unsigned total = 0;
};

class LoaderThread
{
public:
    struct Report
    {
        Entries entries;
        std::optional<AddingProgress> progress; // none when these entries are the last
    };

    explicit LoaderThread(const HostClient& host);

    void QueuePath(std::wstring path, bool isDirectory);

    // Drops the waiting paths and the one being worked on, without waiting. Finished entries can still be taken.
    void AbortAdding();

    // Calls it once, on the worker, as soon as no path is waiting.
    void CallWhenFinished(std::function<void()> callback);

    Report Take();

private:
    struct PendingPath
    {
        std::wstring m_path;
        bool m_isDirectory = false;
        std::shared_ptr<VisitedFolders> m_scan; // the scan that found it; null for a path that the user named
    };

    // What became of one path.
    struct Yield
    {
        Entries entries{};
        std::vector<PendingPath> paths{};
    };

    void Run(const std::stop_token& stop);
    void Enqueue(PendingPath pending);
    Yield LoadPendingPath(const PendingPath& pending) const;
    static Yield ScanFolder(const PendingPath& folder);

    const HostClient m_host;

    std::mutex m_lock;
    std::deque<PendingPath> m_pendingPaths; // the front one stays here while it is worked on
    Entries m_loadedEntries;
    AddingProgress m_progress;
    std::function<void()> m_onFinished;
    unsigned m_generation = 0; // work begun in an earlier one is dropped

    OnDemandThread m_thread; // last, so that it is joined first
};

} // namespace ovra
