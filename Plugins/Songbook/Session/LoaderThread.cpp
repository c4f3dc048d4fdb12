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

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <stop_token>
#include <utility>
#include <variant>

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
    std::mutex lock;
    VisitedFolders visited;
};

struct PendingPath
{
    std::wstring m_path;
    PathKind m_kind = PathKind::Unknown;
    std::shared_ptr<FolderScan> m_scan; // the scan that found it; null for a path that the user named
    unsigned m_place = kWhereAdded;     // where its entries go
    unsigned m_named = 0;               // the path that the user named and that led to it, counted from the first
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
// would wait. So the worker waits as long as for a read of tags, and then sets the path aside.
Clock::time_point AnswerDeadline()
{
    return Clock::now() + OnDemandThread::kPatience;
}

// A path set aside waits for its question's call to tell that it is over. One whose question was joined, as another
// asked it first, or turned away, as too many calls are out, can be told nothing: it is looked at again after a
// pause that grows while nothing comes.
constexpr std::chrono::milliseconds kFirstLook{250};
constexpr std::chrono::seconds kLongestLook{4};

// A path whose disk answered with an error that does not say it is not there, as a share whose server is down or a
// cloud folder while offline, is asked again after a pause that doubles up to the longest.
constexpr std::chrono::seconds kFirstRetry{1};
constexpr std::chrono::seconds kLongestRetry{30};

// Tags that are not known yet after so long came late: the core waited for the file. The files of its volume are
// then taken by their names without asking, for a while, before one is asked again.
constexpr std::chrono::milliseconds kLateTags{500};
constexpr std::chrono::seconds kLateVolumeRest{5};

using KindCall = FolderQuestionCall;
using ListCall = BoundedCall<std::optional<std::vector<FolderEntry>>>;
using ReadCall = BoundedCall<PlaylistReading>;
using Question = std::variant<KindCall, ListCall, ReadCall>;

// Tells the worker that a call of its questions is over. The call's function holds it, and that goes only once the
// answer is in; a call that was joined or turned away never ran, and tells nothing.
class Nudge
{
public:
    explicit Nudge(std::function<void()> tell) : m_tell(std::move(tell)) {}
    ~Nudge()
    {
        if (m_ran)
            m_tell();
    }
    Nudge(const Nudge&) = delete;
    Nudge& operator=(const Nudge&) = delete;

    void Ran() { m_ran = true; }

private:
    std::function<void()> m_tell;
    std::atomic<bool> m_ran = false;
};
using NudgePtr = std::shared_ptr<Nudge>;

// A path whose question to the disk is out, or whose disk could not tell. It keeps the question, whose answer is taken
// when it comes; without one, it is asked again once it is due.
struct SetAside
{
    PendingPath pending;
    std::optional<Question> question;
    std::weak_ptr<Nudge> nudge{};                    // of the question's call, which alone holds it, while it runs
    Clock::time_point due{};                         // of the next question, when the last one could not tell
    Clock::duration pause = Clock::duration::zero(); // before it, doubling with each error
};

// What became of a path: what it yields, or the question that it waits for, or none when its disk could not tell.
struct Outcome
{
    std::optional<Yield> yield;
    std::optional<SetAside> setAside;
};

// Listed, and its identity read, before it is entered: on a share that has stopped answering, these are the ones that
// are stuck, outside the lock that the rest of the scan needs.
// A folder that could not be listed is not entered, so that it can be listed again.
ListCall AskList(const std::wstring& folder, const std::shared_ptr<FolderScan>& scan, const NudgePtr& nudge)
{
    return {L"list", folder, scan.get(), [folder, scan, nudge] {
                nudge->Ran();
                std::optional<std::vector<FolderEntry>> children = ListFolderOnDisk(folder);
                if (!children)
                    return children;
                const VisitedFolders::Identity identity = VisitedFolders::IdentityOf(folder);
                const std::lock_guard entering{scan->lock};
                if (!scan->visited.Enter(identity))
                    children->clear();
                return children;
            }};
}

// Its reader gets a copy of the player's formats, which a read that comes back late may find gone.
ReadCall AskRead(const std::wstring& path, const FormatList& formats, const NudgePtr& nudge)
{
    return {L"read", path, [path, formats = FormatList{formats}, nudge] {
                nudge->Ran();
                return TryReadingPlaylistFile(path, formats);
            }};
}

// Whether the worker can be told when the question's call is over.
bool WillTell(const SetAside& item)
{
    return item.question && !item.nudge.expired();
}

} // namespace

// Everything that the worker uses. A worker that is left behind at the end, stuck on a file that never answers, keeps
// it, and so finds it all still there when it comes back.
struct LoaderThread::Queues : std::enable_shared_from_this<Queues>
{
    explicit Queues(const HostClient& client) : host(client) {}

    void Run(const std::stop_token& stop);
    void Enqueue(PendingPath pending);
    void Deliver(const PendingPath& pending, Yield yield);
    void SetAsideAgain(SetAside item, std::vector<SetAside>& into, Clock::time_point now);
    void TakeLateAnswers(std::unique_lock<std::mutex>& guard, const std::stop_token& stop);
    void PlanNextLook();

    // Until an answer is out past the deadline; a question that was turned away, as too many are out, is asked again.
    Outcome Work(SetAside item, Clock::time_point deadline, const std::stop_token& stop);
    std::optional<Question> FirstQuestion(const PendingPath& pending, std::weak_ptr<Nudge>& told);
    NudgePtr MakeNudge();
    Yield LoadTrack(const PendingPath& pending, bool answers, const std::stop_token& stop) const;

    const HostClient host;

    // The volumes whose tags last came late, and until when their files are not asked about.
    mutable std::mutex lateLock;
    mutable std::map<std::wstring, Clock::time_point, LessNoCase> lateVolumes;

    std::mutex lock;
    std::condition_variable changed;
    std::deque<PendingPath> pendingPaths; // the front one stays here while it is worked on
    std::vector<SetAside> setAside;
    bool answersIn = false;   // a call of a question of theirs is over
    Clock::time_point lookAt; // at those that cannot be told
    Clock::duration lookPause = kFirstLook;
    Clock::time_point nextLook = Clock::time_point::max(); // at any of them, as the last change of them planned it
    std::vector<Arrival> arrivals;
    AddingProgress progress;
    std::function<void()> onFinished;
    unsigned generation = 0; // work begun in an earlier one is dropped
    unsigned lastPlace = kWhereAdded;
    unsigned lastNamed = 0;
};

// It sleeps while nothing that it waits for can change: until new work, a stop, the end of a call that it asked, or the
// time to look again at a path that no call tells about.
void LoaderThread::Queues::Run(const std::stop_token& stop)
{
    std::unique_lock guard{lock};
    while (!stop.stop_requested())
    {
        if (!setAside.empty() && (std::exchange(answersIn, false) || Clock::now() >= nextLook))
            TakeLateAnswers(guard, stop);
        if (pendingPaths.empty())
        {
            const std::function<void()> finished = std::exchange(onFinished, nullptr);
            if (finished)
            {
                guard.unlock();
                finished();
                guard.lock();
                continue;
            }
            if (setAside.empty())
                break;
            if (answersIn || stop.stop_requested())
                continue;
            if (nextLook == Clock::time_point::max())
                changed.wait(guard);
            else
                changed.wait_until(guard, nextLook);
            continue;
        }

        const PendingPath pending = pendingPaths.front();
        const unsigned begunIn = generation;
        guard.unlock();
        Outcome outcome = Work(SetAside{pending}, AnswerDeadline(), stop);
        guard.lock();
        if (begunIn != generation)
            continue;

        pendingPaths.pop_front();
        if (outcome.setAside)
        {
            // Its entries go where it was added, however long it takes; the paths after it go on.
            outcome.setAside->pending.m_place = ++lastPlace;
            arrivals.push_back({.place = pending.m_place, .opens = lastPlace});
            if (pending.m_kind == PathKind::File || pending.m_kind == PathKind::Unknown)
                --progress.total; // counted again if it turns out a file
            lookPause = kFirstLook;
            lookAt = Clock::now() + lookPause;
            SetAsideAgain(std::move(*outcome.setAside), setAside, Clock::now());
            nextLook = std::min(nextLook, setAside.back().question ? lookAt : setAside.back().due);
        }
        else
        {
            if (!outcome.yield->wasFolder)
                ++progress.done;
            else if (pending.m_kind == PathKind::Unknown)
                --progress.total; // counted as a file until it was known
            Deliver(pending, std::move(*outcome.yield));
        }
    }
    if (stop.stop_requested())
        onFinished = nullptr;
}

// Under the lock. Entries that follow others of the same place join them, so that they are inserted together.
void LoaderThread::Queues::Deliver(const PendingPath& pending, Yield yield)
{
    if (!yield.entries.empty() && !arrivals.empty() && arrivals.back().place == pending.m_place)
        std::ranges::move(yield.entries, std::back_inserter(arrivals.back().entries));
    else if (!yield.entries.empty())
        arrivals.push_back({.place = pending.m_place, .entries = std::move(yield.entries)});
    for (PendingPath& found : yield.paths)
    {
        found.m_place = pending.m_place;
        found.m_named = pending.m_named;
        Enqueue(std::move(found));
    }
}

// One whose disk could not tell is asked again later, and later again after each error.
void LoaderThread::Queues::SetAsideAgain(SetAside item, std::vector<SetAside>& into, Clock::time_point now)
{
    if (!item.question)
    {
        item.pause = item.pause == Clock::duration::zero() ? Clock::duration{kFirstRetry}
                                                           : std::min<Clock::duration>(item.pause * 2, kLongestRetry);
        item.due = now + item.pause;
    }
    into.push_back(std::move(item));
}

// Under the lock: the first time at which a path set aside is to be looked at without being told. A call that ends
// tells, so this changes only with the paths set aside.
void LoaderThread::Queues::PlanNextLook()
{
    nextLook = Clock::time_point::max();
    for (const SetAside& item : setAside)
    {
        if (!item.question)
            nextLook = std::min(nextLook, item.due);
        else if (!WillTell(item))
            nextLook = std::min(nextLook, lookAt);
    }
}

// Under the lock, which it lets go while it looks. Once a volume has turned a question away, its other paths that
// wait for a call are not asked this time: each would be turned away too.
void LoaderThread::Queues::TakeLateAnswers(std::unique_lock<std::mutex>& guard, const std::stop_token& stop)
{
    std::vector<SetAside> waiting = std::exchange(setAside, {});
    const unsigned begunIn = generation;
    guard.unlock();
    const Clock::time_point now = Clock::now();
    std::vector<std::pair<PendingPath, Yield>> answered;
    std::vector<SetAside> still;
    std::set<std::wstring, LessNoCase> full;
    for (SetAside& item : waiting)
    {
        const bool turnedAway =
            item.question && !std::visit([](const auto& call) { return call.IsStarted(); }, *item.question);
        if ((!item.question && now < item.due) ||
            (turnedAway && full.contains(std::wstring{VolumeOf(item.pending.m_path)})))
        {
            still.push_back(std::move(item));
            continue;
        }
        const PendingPath pending = item.pending;
        Outcome outcome = Work(std::move(item), now, stop);
        if (outcome.yield)
        {
            answered.emplace_back(pending, std::move(*outcome.yield));
            continue;
        }
        if (outcome.setAside->question &&
            !std::visit([](const auto& call) { return call.IsStarted(); }, *outcome.setAside->question))
            full.emplace(VolumeOf(pending.m_path));
        SetAsideAgain(std::move(*outcome.setAside), still, now);
    }
    guard.lock();
    if (begunIn != generation)
        return;
    lookPause = answered.empty() ? std::min<Clock::duration>(lookPause * 2, kLongestLook) : Clock::duration{kFirstLook};
    lookAt = Clock::now() + lookPause;
    std::ranges::move(still, std::back_inserter(setAside));
    PlanNextLook();
    for (auto& [pending, yield] : answered)
        Deliver(pending, std::move(yield));
}

// What a folder holds comes in where the folder was named, before the paths named after it, and one level of it
// after another.
void LoaderThread::Queues::Enqueue(PendingPath pending)
{
    progress.total += pending.m_kind == PathKind::Folder ? 0 : 1;
    auto before = pendingPaths.end();
    while (before != pendingPaths.begin() && std::prev(before)->m_named > pending.m_named)
        --before;
    pendingPaths.insert(before, std::move(pending));
    changed.notify_all();
}

NudgePtr LoaderThread::Queues::MakeNudge()
{
    return std::make_shared<Nudge>([queues = shared_from_this()] {
        const std::lock_guard guard{queues->lock};
        queues->answersIn = true;
        queues->changed.notify_all();
    });
}

// The call alone holds the nudge, so that it tells on the call's thread, which holds none of the worker's locks.
std::optional<Question> LoaderThread::Queues::FirstQuestion(const PendingPath& pending, std::weak_ptr<Nudge>& told)
{
    const bool asks = (pending.m_kind == PathKind::Unknown && !IsStream(pending.m_path)) ||
                      pending.m_kind == PathKind::Folder ||
                      (IsPlaylistFile(pending.m_path) && !pending.m_scan && !IsStream(pending.m_path));
    if (!asks)
        return std::nullopt;
    const NudgePtr nudge = MakeNudge();
    told = nudge;
    if (pending.m_kind == PathKind::Unknown)
        return AskWhetherFolder(pending.m_path, [nudge] { nudge->Ran(); });
    if (pending.m_kind == PathKind::Folder)
        return AskList(pending.m_path, pending.m_scan, nudge);
    // A playlist that lies among the tracks of a folder would only add them twice.
    return AskRead(pending.m_path, FetchFormats(host), nudge);
}

Outcome LoaderThread::Queues::Work(SetAside item, Clock::time_point deadline, const std::stop_token& stop)
{
    PendingPath& pending = item.pending;
    std::optional<Question>& question = item.question;
    const auto later = [&] { return Outcome{.setAside = std::move(item)}; };
    // The disk could not tell: the question is asked again later.
    const auto failed = [&] {
        question.reset();
        item.nudge.reset();
        return later();
    };
    for (;;)
    {
        if (question && !std::visit([](const auto& call) { return call.IsStarted(); }, *question))
            question.reset();
        if (pending.m_kind == PathKind::Folder && !pending.m_scan)
            pending.m_scan = std::make_shared<FolderScan>();
        if (!question)
            question = FirstQuestion(pending, item.nudge);
        if (!question)
            return {.yield = LoadTrack(pending, true, stop)};

        if (KindCall* kind = std::get_if<KindCall>(&*question))
        {
            const std::optional<std::optional<bool>> isFolder = kind->Wait(deadline, stop);
            // A name that the player plays is most likely a track: it keeps its place under its name, and its tags
            // come later. Any other is set aside until the disk says what it is.
            const bool answered = isFolder.has_value();
            const bool told = answered && isFolder->has_value();
            if (!told && IsPlayable(pending.m_path, FetchFormats(host)))
                return {.yield = LoadTrack(pending, answered, stop)};
            if (!answered)
                return later();
            if (!told)
                return failed();
            pending.m_kind = **isFolder ? PathKind::Folder : PathKind::File;
            question.reset();
        }
        else if (ListCall* list = std::get_if<ListCall>(&*question))
        {
            const std::optional<std::optional<std::vector<FolderEntry>>> children = list->Wait(deadline, stop);
            if (!children)
                return later();
            if (!*children)
                return failed();
            const std::wstring prefix = AsFolder(pending.m_path);
            Yield yield{.wasFolder = true};
            for (const FolderEntry& child : **children)
            {
                if (!child.name.starts_with(L'.'))
                    yield.paths.push_back(
                        {prefix + child.name, child.IsFolder() ? PathKind::Folder : PathKind::File, pending.m_scan});
            }
            return {.yield = std::move(yield)};
        }
        else
        {
            std::optional<PlaylistReading> read = std::get<ReadCall>(*question).Wait(deadline, stop);
            if (!read)
                return later();
            if (read->unanswered)
                return failed();
            // A question that others have joined answers them the same entries, which are to be listed only once.
            question.reset();
            return {.yield = Yield{.entries = read->entries ? Unshared(std::move(*read->entries)) : Entries{}}};
        }
    }
}

// One whose reading is still under way goes by its file name meanwhile, and the track-length thread asks again. So
// does every file of a volume whose tags have just come late, rather than holding up the worker as long again.
Yield LoaderThread::Queues::LoadTrack(const PendingPath& pending, bool answers, const std::stop_token& stop) const
{
    if (!IsPlayable(pending.m_path, FetchFormats(host)))
        return {};
    const auto entry = std::make_shared<PlaylistEntry>(pending.m_path);
    const std::wstring volume{VolumeOf(entry->m_path)};
    {
        const std::lock_guard guard{lateLock};
        const auto late = lateVolumes.find(volume);
        answers = answers && (late == lateVolumes.end() || Clock::now() >= late->second);
    }
    if (!answers)
        return {.entries = {entry}};
    const Clock::time_point asked = Clock::now();
    std::optional<EntryTags> tags = FetchEntryTags(host, entry->m_path, stop);
    const std::lock_guard guard{lateLock};
    if (tags)
    {
        lateVolumes.erase(volume);
        entry->SetTags(std::move(*tags));
    }
    else if (!stop.stop_requested() && Clock::now() - asked >= kLateTags)
    {
        lateVolumes[volume] = Clock::now() + kLateVolumeRest;
    }
    return {.entries = {entry}};
}

LoaderThread::LoaderThread(const HostClient& host)
    : m_queues(std::make_shared<Queues>(host)),
      m_thread([queues = m_queues](const std::stop_token& stop) { queues->Run(stop); },
               [queues = m_queues] {
                   const std::lock_guard guard{queues->lock};
                   queues->changed.notify_all();
               })
{}

void LoaderThread::QueuePath(std::wstring path)
{
    const std::lock_guard lock{m_queues->lock};
    m_queues->Enqueue({std::move(path), PathKind::Unknown, nullptr, kWhereAdded, ++m_queues->lastNamed});
    m_thread.Wake();
}

void LoaderThread::AbortAdding()
{
    const std::lock_guard lock{m_queues->lock};
    m_queues->pendingPaths.clear();
    m_queues->setAside.clear();
    m_queues->progress = {};
    ++m_queues->generation;
    m_queues->changed.notify_all(); // a worker asleep for the paths set aside ends
}

void LoaderThread::CallWhenFinished(std::function<void()> callback)
{
    const std::lock_guard lock{m_queues->lock};
    m_queues->onFinished = std::move(callback);
    m_queues->changed.notify_all(); // a worker asleep for the paths set aside calls it now
    m_thread.Wake();
}

// A file found that the player cannot play would be dropped anyway.
std::vector<std::wstring> LoaderThread::Unfinished() const
{
    const FormatList& formats = FetchFormats(m_queues->host);
    const std::lock_guard lock{m_queues->lock};
    std::vector<std::wstring> paths;
    for (const PendingPath& pending : m_queues->pendingPaths)
    {
        if (pending.m_kind != PathKind::File || IsPlayable(pending.m_path, formats))
            paths.push_back(pending.m_path);
    }
    for (const SetAside& item : m_queues->setAside)
        paths.push_back(item.pending.m_path);
    return paths;
}

LoaderThread::Report LoaderThread::Take()
{
    const std::lock_guard lock{m_queues->lock};
    Report report{std::exchange(m_queues->arrivals, {}), m_queues->progress, !m_queues->setAside.empty()};
    if (m_queues->pendingPaths.empty())
    {
        report.progress.reset();
        m_queues->progress = {};
    }
    return report;
}

} // namespace ovra
