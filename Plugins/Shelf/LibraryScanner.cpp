#include "Shelf/LibraryScanner.h"

#include "Base/File.h"
#include "Base/FolderWalk.h"
#include "Base/Handles.h"
#include "Base/Path.h"
#include "Base/Text.h"
#include "Shelf/LibraryRules.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <unordered_set>
#include <utility>

namespace ovra {
namespace {

using Kind = LibraryRequest::Kind;

constexpr std::size_t kLargestSmartPlaylist = std::size_t{1} << 20;

// Read as a stream, to its end, since a file on a share or a pipe need not know its size beforehand. Nothing when it
// cannot be read or is too large.
std::optional<std::string> ReadPlaylist(const std::wstring& path)
{
    const UniqueHandle file{CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr)};
    std::string contents;
    char block[16384];
    DWORD read = 0;
    while (file && contents.size() <= kLargestSmartPlaylist &&
           ReadFile(file.get(), block, sizeof block, &read, nullptr) && read > 0)
        contents.append(block, read);
    if (!file || contents.size() > kLargestSmartPlaylist)
        return std::nullopt;
    return contents;
}

bool IsSmartPlaylistFile(const std::wstring& path)
{
    if (HasScheme(path) || !HasExtension(path, L".wpl"))
        return false;
    const std::optional<std::string> contents = ReadPlaylist(path);
    return contents && IsSmartPlaylist(*contents);
}

bool IsOnDisk(const std::wstring& path)
{
    return !HasScheme(path) && PathExists(path);
}

std::wstring DriveNameOf(const std::wstring& root)
{
    wchar_t label[MAX_PATH];
    const bool hasDisc = GetVolumeInformationW(root.c_str(), label, MAX_PATH, nullptr, nullptr, nullptr, nullptr, 0);
    return FormatString(L"%ls (%lc:)", hasDisc ? label : L"CD Drive", root.front());
}

} // namespace

// All that the scanner's thread touches. The thread shares it, so one that is left behind waiting for a file finds it
// still there when the file answers.
struct LibraryScanner::State
{
    struct Job
    {
        LibraryRequest request;
        unsigned generation;
        std::stop_token stop;
    };

    void Run(const std::stop_token& stop);
    void Process(const Job& job);
    void ScanFolder(const Job& job);
    void AddFile(const Job& job);
    void AddDrive(const Job& job);
    void Publish(const Job& job, SharedEntry entry);
    void Check(LibraryEntry& entry, const std::stop_token& stop);

    mutable std::mutex mutex;
    std::deque<LibraryRequest> requests; // the first may be in process
    std::deque<SharedEntry> checks;
    std::deque<SharedEntry> pending;
    std::unordered_set<std::wstring> known; // the paths of pending and taken entries
    unsigned generation = 0;                // counts the clears

    std::atomic<bool> existenceChanged = false;
    VisitedFolders visited; // the thread's own; since the queue was last empty or cleared
};

LibraryScanner::LibraryScanner()
    : m_state(std::make_shared<State>()), m_thread([state = m_state](const std::stop_token& stop) { state->Run(stop); })
{}

void LibraryScanner::QueueRequest(LibraryRequest request)
{
    const std::lock_guard lock{m_state->mutex};
    m_state->requests.push_back(std::move(request));
    m_thread.Wake();
}

void LibraryScanner::QueueCheck(SharedEntry entry)
{
    const std::lock_guard lock{m_state->mutex};
    m_state->checks.push_back(std::move(entry));
    m_thread.Wake();
}

std::vector<SharedEntry> LibraryScanner::TakePending(std::size_t atMost)
{
    const std::lock_guard lock{m_state->mutex};
    std::deque<SharedEntry>& pending = m_state->pending;
    const auto end = pending.begin() + static_cast<std::ptrdiff_t>(std::min(atMost, pending.size()));
    std::vector<SharedEntry> taken{pending.begin(), end};
    pending.erase(pending.begin(), end);
    return taken;
}

bool LibraryScanner::TakeExistenceChanged()
{
    return m_state->existenceChanged.exchange(false);
}

std::vector<std::wstring> LibraryScanner::GetUntakenPaths() const
{
    const std::lock_guard lock{m_state->mutex};
    std::vector<std::wstring> paths;
    for (const SharedEntry& entry : m_state->pending)
        paths.push_back(entry->path);
    for (const LibraryRequest& request : m_state->requests)
    {
        if (request.kind == Kind::StoredFile && !m_state->known.contains(request.path))
            paths.push_back(request.path);
    }
    return paths;
}

void LibraryScanner::Forget(const LibraryEntry& entry)
{
    const std::lock_guard lock{m_state->mutex};
    m_state->known.erase(entry.path);
}

void LibraryScanner::ClearAll()
{
    const std::lock_guard lock{m_state->mutex};
    ++m_state->generation;
    m_state->requests.clear();
    m_state->checks.clear();
    m_state->pending.clear();
    m_state->known.clear();
}

void LibraryScanner::State::Run(const std::stop_token& stop)
{
    SetThreadErrorMode(SEM_FAILCRITICALERRORS, nullptr); // an empty drive is no reason for a message box

    unsigned lastGeneration = 0;
    std::unique_lock lock{mutex};
    while ((!checks.empty() || !requests.empty()) && !stop.stop_requested())
    {
        if (!checks.empty())
        {
            const SharedEntry entry = std::move(checks.front());
            checks.pop_front();
            lock.unlock();
            Check(*entry, stop);
            lock.lock();
            continue;
        }

        const Job job{requests.front(), generation, stop};
        if (std::exchange(lastGeneration, job.generation) != job.generation)
            visited.Clear();
        lock.unlock();
        Process(job);
        lock.lock();

        if (job.generation == generation && !stop.stop_requested()) // what a stop cut short stays to be saved
            requests.pop_front();
        if (requests.empty())
            visited.Clear();
    }
}

void LibraryScanner::State::Process(const Job& job)
{
    if (job.request.kind == Kind::Folder)
        ScanFolder(job);
    else if (job.request.kind == Kind::Drive)
        AddDrive(job);
    else
        AddFile(job);
}

// Sub-folders join the queue, so the walk is breadth first and needs no stack.
void LibraryScanner::State::ScanFolder(const Job& job)
{
    const std::wstring folder = AsFolder(job.request.path);
    if (!visited.Enter(folder))
        return;
    VisitFolder(folder + L"*", [&](const FolderEntry& found) {
        const std::lock_guard lock{mutex};
        if (job.stop.stop_requested() || job.generation != generation)
            return false;
        if (!found.name.starts_with(L'.') && (found.IsFolder() || IsLibraryCandidate(found.name)))
            requests.push_back({folder + found.name, found.IsFolder() ? Kind::Folder : Kind::File});
        return true;
    });
}

void LibraryScanner::State::AddFile(const Job& job)
{
    const std::wstring& path = job.request.path;
    if (!IsLibraryCandidate(path) || IsSmartPlaylistFile(path))
        return;
    Publish(job, std::make_shared<LibraryEntry>(path, DisplayNameOf(path), false));
}

void LibraryScanner::State::AddDrive(const Job& job)
{
    Publish(job, std::make_shared<LibraryEntry>(job.request.path, DriveNameOf(job.request.path), true));
}

// A scanner that has been stopped adds nothing, so that what was saved at the end stays the whole library.
void LibraryScanner::State::Publish(const Job& job, SharedEntry entry)
{
    const std::lock_guard lock{mutex};
    if (!job.stop.stop_requested() && job.generation == generation && known.insert(entry->path).second)
        pending.push_back(std::move(entry));
}

void LibraryScanner::State::Check(LibraryEntry& entry, const std::stop_token& stop)
{
    const bool exists = entry.isDrive || IsOnDisk(entry.path);
    if (entry.exists.exchange(exists) != exists && !stop.stop_requested())
        existenceChanged = true;
}

} // namespace ovra
