// Finds the library's entries in the background: it walks folders, names CD drives and keeps what the rules admit.
// The window collects the results on a timer.
//
// Every question to the disk is asked on a bounded call, and the scanner waits for its answer two seconds at most
// before it goes on with the next request; an answer that comes later is still taken when it comes. Until then the
// request is out: it holds up no other, and it is kept for the library's file as it was.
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
        NewFolder, // made when it is missing, then walked
        Drive,     // a drive's root, which becomes an entry when it is a CD drive
        Dropped,   // a folder, unless the disk says that it is a file
        Offered    // a file, unless the disk says that it is a folder
    };

    std::wstring path;
    Kind kind = Kind::File;
};

class LibraryScanner
{
public:
    // How long the scanner waits for the disk's answer about any one file, folder or drive.
    static constexpr std::chrono::seconds kPatience{2};

    LibraryScanner();
    LibraryScanner(const LibraryScanner&) = delete;
    LibraryScanner& operator=(const LibraryScanner&) = delete;
    ~LibraryScanner();

    void QueueRequest(LibraryRequest request);

    // Looks again, ahead of other work, whether the entry's file is there; nothing while a check of it is under way.
    void QueueCheck(SharedEntry entry);

    // The oldest finds that have not been taken yet.
    std::vector<SharedEntry> TakePending(std::size_t atMost);

    // Whether a check has changed an entry since the last call.
    bool TakeExistenceChanged();

    // What belongs to the library but has not been taken yet: the files found, and those of the requests that are
    // queued, set aside or waiting for their answer; and the folders of such requests that have not been walked, with
    // the dropped or offered paths that the disk has not told apart yet.
    struct Untaken
    {
        std::vector<std::wstring> files;
        std::vector<std::wstring> folders;
    };
    Untaken GetUntaken() const;

    // Lets a removed entry be added again.
    void Forget(const LibraryEntry& entry);

    // Drops every request and find, and whatever the requests in process still yield.
    void ClearAll();

    // Once stopped, the scanner finds nothing more, and answers that come later change nothing; what it had not yet
    // taken stays for GetUntakenPaths. The scanner waits for no file beyond its patience, so it ends at once.
    void RequestStop() { m_thread.RequestStop(); }
    bool Stop(OnDemandThread::Clock::time_point deadline) { return m_thread.Stop(deadline); }

private:
    struct State;

    std::shared_ptr<State> m_state; // shared with the thread and the questions, which may outlive the scanner
    OnDemandThread m_thread;
};

} // namespace ovra
