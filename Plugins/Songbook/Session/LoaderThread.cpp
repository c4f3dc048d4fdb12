#include "Songbook/Session/LoaderThread.h"

#include "Base/BoundedCall.h"
#include "Base/File.h"
#include "Base/FolderWalk.h"
#include "Base/Path.h"
#include "Base/Text.h"
#include "Framework/FileKinds.h"
#include "Songbook/Files/Disk.h"
#include "Songbook/Files/PlaylistFiles.h"
#include "Songbook/Session/TrackQueries.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <set>
#include <utility>

namespace ovra {
namespace {

enum class PathKind
{
    File,
    Folder,
    Unknown, // named by the user; the worker looks, since a file on a share that has stopped answering never says
};

// The folders that one scan has entered. A listing that was given up on may still enter its folder when it comes back.
struct FolderScan
{
    std::timed_mutex lock;
    VisitedFolders visited;
};

struct PendingPath
{
    std::wstring m_path;
    PathKind m_kind = PathKind::Unknown;
    std::shared_ptr<FolderScan> m_scan; // the scan that found it; null for a path that the user named
};

// What became of one path.
struct Yield
{
    Entries entries{};
    std::vector<PendingPath> paths{};
    bool wasFolder = false;
};

using Clock = std::chrono::steady_clock;

// A question to the disk may never be answered by a share that has stopped answering, and every path queued after it
// would wait. So the worker waits as long as for a read of tags, and then goes on as if the path could not be read.
Clock::time_point AnswerDeadline()
{
    return Clock::now() + OnDemandThread::kPatience;
}

// The paths that a question to the disk is out for, in the whole module. A path asked about again before its question
// has come back is answered nothing at once, so that a share that has stopped answering holds one call of each path
// at most, and leaves the others for the files that do answer.
class Outstanding
{
public:
    // Its path is out until the question has been answered, or has gone without being asked.
    class Ticket
    {
    public:
        Ticket(std::shared_ptr<Outstanding> outstanding, std::wstring path)
            : m_outstanding(std::move(outstanding)), m_path(std::move(path))
        {}
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        ~Ticket() { Release(); }

        void Release()
        {
            const std::lock_guard lock{m_outstanding->m_lock};
            m_outstanding->m_paths.erase(m_path);
        }

    private:
        const std::shared_ptr<Outstanding> m_outstanding;
        const std::wstring m_path;
    };

    // Null while a question about the path is out.
    static std::shared_ptr<Ticket> Take(const std::wstring& path)
    {
        static const auto outstanding = std::make_shared<Outstanding>();
        const std::lock_guard lock{outstanding->m_lock};
        if (!outstanding->m_paths.insert(path).second)
            return nullptr;
        return std::make_shared<Ticket>(outstanding, path);
    }

private:
    std::mutex m_lock;
    std::set<std::wstring, LessNoCase> m_paths;
};

// Asks the disk about the path on another thread, and waits for the answer until the deadline or the stop.
template <class Function>
auto AskDisk(const std::wstring& path, Function function, Clock::time_point deadline, const std::stop_token& stop)
{
    std::shared_ptr<Outstanding::Ticket> ticket = Outstanding::Take(path);
    if (!ticket)
        return std::optional<std::invoke_result_t<Function&>>{};
    return CallBounded(
        [ticket = std::move(ticket), function = std::move(function)]() mutable {
            auto answer = function();
            ticket->Release(); // before the answer is seen, which may ask about the path again
            return answer;
        },
        deadline, stop);
}

Yield ScanFolder(const PendingPath& folder, const std::stop_token& stop)
{
    const auto scan = folder.m_scan ? folder.m_scan : std::make_shared<FolderScan>();
    const Clock::time_point deadline = AnswerDeadline();
    // Listed before it is entered: on a share that has stopped answering, the listing is the one that is stuck,
    // outside the lock that the rest of the scan needs.
    const auto list = [path = folder.m_path, scan, deadline] {
        std::vector<FolderEntry> children = ListFolderOnDisk(path);
        const std::unique_lock entering{scan->lock, deadline};
        if (!entering.owns_lock() || !scan->visited.Enter(path))
            children.clear();
        return children;
    };

    const std::wstring prefix = AsFolder(folder.m_path);
    Yield yield{.wasFolder = true};
    for (const FolderEntry& child : AskDisk(folder.m_path, list, deadline, stop).value_or(std::vector<FolderEntry>{}))
    {
        if (!child.name.starts_with(L'.'))
            yield.paths.push_back({prefix + child.name, child.IsFolder() ? PathKind::Folder : PathKind::File, scan});
    }
    return yield;
}

// Nothing when the disk did not say in time.
std::optional<bool> IsFolder(const PendingPath& pending, const std::stop_token& stop)
{
    if (pending.m_kind != PathKind::Unknown)
        return pending.m_kind == PathKind::Folder;
    if (IsStream(pending.m_path))
        return false;
    return AskDisk(
        pending.m_path, [path = pending.m_path] { return IsFolderOnDisk(path); }, AnswerDeadline(), stop);
}

} // namespace

// Everything that the worker uses. A worker that is left behind at the end, stuck on a file that never answers, keeps
// it, and so finds it all still there when it comes back.
struct LoaderThread::Queues
{
    explicit Queues(const HostClient& client) : host(client) {}

    void Run(const std::stop_token& stop);
    void Enqueue(PendingPath pending);
    Yield LoadPendingPath(const PendingPath& pending, bool answers, const std::stop_token& stop) const;

    const HostClient host;

    std::mutex lock;
    std::deque<PendingPath> pendingPaths; // the front one stays here while it is worked on
    Entries loadedEntries;
    AddingProgress progress;
    std::function<void()> onFinished;
    unsigned generation = 0; // work begun in an earlier one is dropped
};

void LoaderThread::Queues::Run(const std::stop_token& stop)
{
    std::unique_lock guard{lock};
    while (!pendingPaths.empty() && !stop.stop_requested())
    {
        const PendingPath pending = pendingPaths.front();
        const unsigned begunIn = generation;
        guard.unlock();
        const std::optional<bool> isFolder = IsFolder(pending, stop);
        Yield yield =
            isFolder.value_or(false) ? ScanFolder(pending, stop) : LoadPendingPath(pending, isFolder.has_value(), stop);
        guard.lock();
        if (begunIn != generation)
            continue;

        pendingPaths.pop_front();
        if (!yield.wasFolder)
            ++progress.done;
        else if (pending.m_kind == PathKind::Unknown)
            --progress.total; // counted as a file until it was known
        std::ranges::move(yield.entries, std::back_inserter(loadedEntries));
        for (PendingPath& found : yield.paths)
            Enqueue(std::move(found));
    }

    const std::function<void()> finished = std::exchange(onFinished, nullptr);
    guard.unlock();
    if (finished && !stop.stop_requested())
        finished();
}

void LoaderThread::Queues::Enqueue(PendingPath pending)
{
    progress.total += pending.m_kind == PathKind::Folder ? 0 : 1;
    pendingPaths.push_back(std::move(pending));
}

// A path whose disk did not say what it is counts as a file there, which is not asked about again: a track keeps its
// place in the list under its name and gets its tags in the background, a playlist adds nothing.
Yield LoaderThread::Queues::LoadPendingPath(const PendingPath& pending, bool answers, const std::stop_token& stop) const
{
    const FormatList& formats = FetchFormats(host);

    // A playlist that lies among the tracks of a folder would only add them twice. Its reader gets a copy of the
    // player's formats, which a read that comes back late may find gone.
    if (IsPlaylistFile(pending.m_path) && !pending.m_scan)
    {
        const auto read = [path = pending.m_path, formats = FormatList{formats}] {
            return ReadPlaylistFile(path, formats);
        };
        std::optional<Entries> entries =
            answers ? AskDisk(pending.m_path, read, AnswerDeadline(), stop).value_or(std::nullopt) : std::nullopt;
        return {.entries = std::move(entries).value_or(Entries{})};
    }
    if (!IsPlayable(pending.m_path, formats))
        return {};

    // One whose reading is still under way goes by its file name meanwhile, and the track-length thread asks again.
    const auto entry = std::make_shared<PlaylistEntry>(pending.m_path);
    if (std::optional<EntryTags> tags = answers ? FetchEntryTags(host, entry->m_path, stop) : std::nullopt)
        entry->SetTags(std::move(*tags));
    return {.entries = {entry}};
}

LoaderThread::LoaderThread(const HostClient& host)
    : m_queues(std::make_shared<Queues>(host)),
      m_thread([queues = m_queues](const std::stop_token& stop) { queues->Run(stop); })
{}

void LoaderThread::QueuePath(std::wstring path)
{
    const std::lock_guard lock{m_queues->lock};
    m_queues->Enqueue({std::move(path), PathKind::Unknown, nullptr});
    m_thread.Wake();
}

void LoaderThread::AbortAdding()
{
    const std::lock_guard lock{m_queues->lock};
    m_queues->pendingPaths.clear();
    m_queues->progress = {};
    ++m_queues->generation;
}

void LoaderThread::CallWhenFinished(std::function<void()> callback)
{
    const std::lock_guard lock{m_queues->lock};
    m_queues->onFinished = std::move(callback);
    m_thread.Wake();
}

LoaderThread::Report LoaderThread::Take()
{
    const std::lock_guard lock{m_queues->lock};
    Report report{std::exchange(m_queues->loadedEntries, {}), m_queues->progress};
    if (m_queues->pendingPaths.empty())
    {
        report.progress.reset();
        m_queues->progress = {};
    }
    return report;
}

} // namespace ovra
