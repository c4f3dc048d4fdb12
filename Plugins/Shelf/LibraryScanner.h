// Finds the library's entries on a thread of its own: it walks folders, names CD drives and keeps what the rules
// admit. The window collects the results on a timer.
#pragma once

#include "Base/OnDemandThread.h"
#include "Shelf/LibraryEntry.h"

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
    bool TakeExistenceChanged();

    // The paths that belong to the library but have not been taken yet.
    std::vector<std::wstring> GetUntakenPaths() const;

    // Lets a removed entry be added again.
    void Forget(const LibraryEntry& entry);

    // Drops every request and find, and whatever the request in process still yields.
    void ClearAll();

    // Once stopped, the scanner finds nothing more; what it had not yet taken stays for GetUntakenPaths. A scan that
    // waits for a file is left behind at the deadline.
    void RequestStop() { m_thread.RequestStop(); }
    bool Stop(OnDemandThread::Clock::time_point deadline) { return m_thread.Stop(deadline); }

private:
    struct State;

    std::shared_ptr<State> m_state; // shared with the thread, which may outlive the scanner
    OnDemandThread m_thread;
};

} // namespace ovra
