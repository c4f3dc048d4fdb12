// Finds the library's entries on a thread of its own: it walks folders, names CD drives and keeps what the rules
// admit. The window collects the results on a timer.
#pragma once

#include "Base/FolderWalk.h"
#include "Base/OnDemandThread.h"
#include "Shelf/LibraryEntry.h"

#include <deque>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace ovra {

struct LibraryRequest
{
    enum class Kind
    {
        File,
        StoredFile, // from the library's file, which must keep it even if the scanner never gets that far
        Folder,
        Drive
    };

    std::wstring path;
    Kind kind = Kind::File;
};

class LibraryScanner
{
public:
    LibraryScanner();

    void QueueRequest(LibraryRequest request);

    // Looks again, ahead of other work, whether the entry's file is there.
    void QueueCheck(SharedEntry entry);

    // The oldest finds that have not been taken yet.
    std::vector<SharedEntry> TakePending(std::size_t atMost);

    // Whether a check has changed an entry since the last call.
    bool TakeExistenceChanged() { return m_existenceChanged.exchange(false); }

    // The paths that belong to the library but have not been taken yet.
    std::vector<std::wstring> GetUntakenPaths() const;

    // Lets a removed entry be added again.
    void Forget(const LibraryEntry& entry);

    // Drops every request and find, and whatever the request in process still yields.
    void ClearAll();

private:
    struct Job
    {
        LibraryRequest request;
        unsigned generation;
    };

    void Run(const std::stop_token& stop);
    void Process(const Job& job, const std::stop_token& stop);
    void ScanFolder(const Job& job, const std::stop_token& stop);
    void AddFile(const Job& job);
    void AddDrive(const Job& job);
    void Publish(const Job& job, SharedEntry entry);
    void Check(LibraryEntry& entry);

    mutable std::mutex m_mutex;
    std::deque<LibraryRequest> m_requests; // the first may be in process
    std::deque<SharedEntry> m_checks;
    std::deque<SharedEntry> m_pending;
    std::unordered_set<std::wstring> m_known; // the paths of pending and taken entries
    unsigned m_generation = 0;                // counts the clears

    std::atomic<bool> m_existenceChanged = false;
    VisitedFolders m_visited; // the thread's own; since the queue was last empty or cleared
    OnDemandThread m_thread;
};

} // namespace ovra
