#include "Shelf/LibraryScanner.h"

#include "Base/File.h"
#include "Base/Path.h"
#include "Base/Text.h"
#include "Shelf/LibraryRules.h"

#include <algorithm>
#include <utility>

namespace ovra {
namespace {

using Kind = LibraryRequest::Kind;

constexpr std::size_t kLargestSmartPlaylist = std::size_t{1} << 20;

bool IsSmartPlaylistFile(const std::wstring& path)
{
    if (HasScheme(path) || !HasExtension(path, L".wpl"))
        return false;
    const std::optional<Bytes> contents = ReadWholeFile(path, kLargestSmartPlaylist);
    return contents && IsSmartPlaylist(AsText(*contents));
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

LibraryScanner::LibraryScanner() : m_thread([this](const std::stop_token& stop) { Run(stop); }) {}

void LibraryScanner::QueueRequest(LibraryRequest request)
{
    const std::lock_guard lock{m_mutex};
    m_requests.push_back(std::move(request));
    m_thread.Wake();
}

void LibraryScanner::QueueCheck(SharedEntry entry)
{
    const std::lock_guard lock{m_mutex};
    m_checks.push_back(std::move(entry));
    m_thread.Wake();
}

std::vector<SharedEntry> LibraryScanner::TakePending(std::size_t atMost)
{
    const std::lock_guard lock{m_mutex};
    const auto end = m_pending.begin() + static_cast<std::ptrdiff_t>(std::min(atMost, m_pending.size()));
    std::vector<SharedEntry> taken{m_pending.begin(), end};
    m_pending.erase(m_pending.begin(), end);
    return taken;
}

std::vector<std::wstring> LibraryScanner::GetUntakenPaths() const
{
    const std::lock_guard lock{m_mutex};
    std::vector<std::wstring> paths;
    for (const SharedEntry& entry : m_pending)
        paths.push_back(entry->path);
    for (const LibraryRequest& request : m_requests)
    {
        if (request.kind == Kind::StoredFile && !m_known.contains(request.path))
            paths.push_back(request.path);
    }
    return paths;
}

void LibraryScanner::Forget(const LibraryEntry& entry)
{
    const std::lock_guard lock{m_mutex};
    m_known.erase(entry.path);
}

void LibraryScanner::ClearAll()
{
    const std::lock_guard lock{m_mutex};
    ++m_generation;
    m_requests.clear();
    m_checks.clear();
    m_pending.clear();
    m_known.clear();
}

void LibraryScanner::Run(const std::stop_token& stop)
{
    SetThreadErrorMode(SEM_FAILCRITICALERRORS, nullptr); // an empty drive is no reason for a message box

    unsigned lastGeneration = 0;
    std::unique_lock lock{m_mutex};
    while ((!m_checks.empty() || !m_requests.empty()) && !stop.stop_requested())
    {
        if (!m_checks.empty())
        {
            const SharedEntry entry = std::move(m_checks.front());
            m_checks.pop_front();
            lock.unlock();
            Check(*entry);
            lock.lock();
            continue;
        }

        const Job job{m_requests.front(), m_generation};
        if (std::exchange(lastGeneration, job.generation) != job.generation)
            m_visited.Clear();
        lock.unlock();
        Process(job, stop);
        lock.lock();

        if (job.generation == m_generation)
            m_requests.pop_front();
        if (m_requests.empty())
            m_visited.Clear();
    }
}

void LibraryScanner::Process(const Job& job, const std::stop_token& stop)
{
    if (job.request.kind == Kind::Folder)
        ScanFolder(job, stop);
    else if (job.request.kind == Kind::Drive)
        AddDrive(job);
    else
        AddFile(job);
}

// Sub-folders join the queue, so the walk is breadth first and needs no stack.
void LibraryScanner::ScanFolder(const Job& job, const std::stop_token& stop)
{
    const std::wstring folder = AsFolder(job.request.path);
    if (!m_visited.Enter(folder))
        return;
    VisitFolder(folder + L"*", [&](const FolderEntry& found) {
        const std::lock_guard lock{m_mutex};
        if (stop.stop_requested() || job.generation != m_generation)
            return false;
        if (!found.name.starts_with(L'.') && (found.IsFolder() || IsLibraryCandidate(found.name)))
            m_requests.push_back({folder + found.name, found.IsFolder() ? Kind::Folder : Kind::File});
        return true;
    });
}

void LibraryScanner::AddFile(const Job& job)
{
    const std::wstring& path = job.request.path;
    if (!IsLibraryCandidate(path) || IsSmartPlaylistFile(path))
        return;
    Publish(job, std::make_shared<LibraryEntry>(path, DisplayNameOf(path), false));
}

void LibraryScanner::AddDrive(const Job& job)
{
    Publish(job, std::make_shared<LibraryEntry>(job.request.path, DriveNameOf(job.request.path), true));
}

void LibraryScanner::Publish(const Job& job, SharedEntry entry)
{
    const std::lock_guard lock{m_mutex};
    if (job.generation == m_generation && m_known.insert(entry->path).second)
        m_pending.push_back(std::move(entry));
}

void LibraryScanner::Check(LibraryEntry& entry)
{
    const bool exists = entry.isDrive || IsOnDisk(entry.path);
    if (entry.exists.exchange(exists) != exists)
        m_existenceChanged = true;
}

} // namespace ovra
