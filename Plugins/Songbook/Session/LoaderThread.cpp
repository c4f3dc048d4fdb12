#include "Songbook/Session/LoaderThread.h"

#include "Base/File.h"
#include "Base/Path.h"
#include "Framework/FileKinds.h"
#include "Songbook/Files/PlaylistFiles.h"
#include "Songbook/Session/TrackQueries.h"

#include <utility>

namespace ovra {

LoaderThread::LoaderThread(const HostClient& host)
    : m_host(host), m_thread([this](const std::stop_token& stop) { Run(stop); })
{}

void LoaderThread::QueuePath(std::wstring path, bool isDirectory)
{
    const std::lock_guard lock{m_lock};
    Enqueue({std::move(path), isDirectory, nullptr});
    m_thread.Wake();
}

void LoaderThread::AbortAdding()
{
    const std::lock_guard lock{m_lock};
    m_pendingPaths.clear();
    m_progress = {};
    ++m_generation;
}

void LoaderThread::CallWhenFinished(std::function<void()> callback)
{
    const std::lock_guard lock{m_lock};
    m_onFinished = std::move(callback);
    m_thread.Wake();
}

LoaderThread::Report LoaderThread::Take()
{
    const std::lock_guard lock{m_lock};
    Report report{std::exchange(m_loadedEntries, {}), m_progress};
    if (m_pendingPaths.empty())
    {
        report.progress.reset();
        m_progress = {};
    }
    return report;
}

void LoaderThread::Run(const std::stop_token& stop)
{
    std::unique_lock lock{m_lock};
    while (!m_pendingPaths.empty() && !stop.stop_requested())
    {
        const PendingPath pending = m_pendingPaths.front();
        const unsigned generation = m_generation;
        lock.unlock();
        Yield yield = pending.m_isDirectory ? ScanFolder(pending) : LoadPendingPath(pending);
        lock.lock();
        if (generation != m_generation)
            continue;

        m_pendingPaths.pop_front();
        m_progress.done += pending.m_isDirectory ? 0 : 1;
        std::ranges::move(yield.entries, std::back_inserter(m_loadedEntries));
        for (PendingPath& found : yield.paths)
            Enqueue(std::move(found));
    }

    const std::function<void()> onFinished = std::exchange(m_onFinished, nullptr);
    lock.unlock();
    if (onFinished)
        onFinished();
}

void LoaderThread::Enqueue(PendingPath pending)
{
    m_progress.total += pending.m_isDirectory ? 0 : 1;
    m_pendingPaths.push_back(std::move(pending));
}

LoaderThread::Yield LoaderThread::LoadPendingPath(const PendingPath& pending) const
{
    const FormatList& formats = FetchFormats(m_host);

    // A playlist that lies among the tracks of a folder would only add them twice.
    if (IsPlaylistFile(pending.m_path) && !pending.m_scan)
        return {.entries = ReadPlaylistFile(pending.m_path, formats).value_or(Entries{})};
    if (!IsPlayable(pending.m_path, formats))
        return {};

    const auto entry = std::make_shared<PlaylistEntry>(pending.m_path);
    entry->SetTags(FetchEntryTags(m_host, entry->m_path));
    return {.entries = {entry}};
}

LoaderThread::Yield LoaderThread::ScanFolder(const PendingPath& folder)
{
    const auto scan = folder.m_scan ? folder.m_scan : std::make_shared<VisitedFolders>();
    if (!scan->Enter(folder.m_path))
        return {};

    const std::wstring prefix = AsFolder(folder.m_path);
    Yield yield;
    for (const FolderEntry& child : ListFolder(prefix + L"*"))
    {
        if (!child.name.starts_with(L'.'))
            yield.paths.push_back({prefix + child.name, child.IsFolder(), scan});
    }
    return yield;
}

} // namespace ovra
