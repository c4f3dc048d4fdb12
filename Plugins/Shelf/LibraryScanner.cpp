#include "Shelf/LibraryScanner.h"

#include "Base/BoundedCall.h"
#include "Base/File.h"
#include "Base/FolderWalk.h"
#include "Base/Handles.h"
#include "Base/Path.h"
#include "Base/Text.h"
#include "Shelf/LibraryRules.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <unordered_set>
#include <utility>

namespace ovra {
namespace {

using Kind = LibraryRequest::Kind;
using Clock = std::chrono::steady_clock;

// A share that stops answering usually stops for all of its files. Once so many questions of a volume have outlasted
// the scanner's patience, the volume's further work waits until one of them ends, and the other volumes go on.
constexpr int kMostOutOfAVolume = 2;

// The questions that the scanner leaves running, of all volumes. The bounded calls of this module are a few more, so
// that a call is refused only for the moment in which one that has ended is still counted.
constexpr int kMostOut = bounded::kMaxRunning - 2;
constexpr std::chrono::milliseconds kRefusedRetry{20};

// The work that waits for any question to end, whatever its volume.
constexpr std::wstring_view kAnyVolume = L"*";

constexpr std::size_t kLargestSmartPlaylist = std::size_t{1} << 20;

// A folder whose listing, or a dropped or offered path whose kind, the disk answered with an error other than that it
// is not there, as a share whose server is down gives, is asked about again after a pause that doubles up to the
// longest.
constexpr std::chrono::seconds kFirstRetry{1};
constexpr std::chrono::seconds kLongestRetry{30};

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

bool AsksAboutContents(const std::wstring& path)
{
    return !HasScheme(path) && HasExtension(path, L".wpl");
}

bool IsSmartPlaylistFile(const std::wstring& path)
{
    if (!AsksAboutContents(path))
        return false;
    const std::optional<std::string> contents = ReadPlaylist(path);
    return contents && IsSmartPlaylist(*contents);
}

bool IsOnDisk(const std::wstring& path)
{
    return !HasScheme(path) && PathExists(path);
}

// What a dropped or offered path is; an address is a file. A name that is not there keeps the kind that its request
// supposes; nothing when the disk answered with another error, which says nothing about what it is.
std::optional<Kind> KindOnDisk(const LibraryRequest& request)
{
    if (HasScheme(request.path))
        return Kind::File;
    const DWORD attributes = GetFileAttributesW(request.path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return attributes & FILE_ATTRIBUTE_DIRECTORY ? Kind::Folder : Kind::File;
    // One that refuses access keeps its supposed kind too: as a folder, it lists as empty.
    if (const DWORD error = GetLastError(); error != ERROR_ACCESS_DENIED && !IsMissingError(request.path, error))
        return std::nullopt;
    return request.kind == Kind::Dropped ? Kind::Folder : Kind::File;
}

// Nothing for a drive that is no CD drive.
std::optional<std::wstring> CdDriveNameOf(const std::wstring& root)
{
    if (GetDriveTypeW(root.c_str()) != DRIVE_CDROM)
        return std::nullopt;
    wchar_t label[MAX_PATH];
    const bool hasDisc = GetVolumeInformationW(root.c_str(), label, MAX_PATH, nullptr, nullptr, nullptr, nullptr, 0);
    return FormatString(L"%ls (%lc:)", hasDisc ? label : L"CD Drive", root.front());
}

// A drive's letter, or a share's server and name, in small letters; empty for a relative path.
std::wstring VolumeKeyOf(std::wstring_view path)
{
    return ToLower(VolumeOf(path));
}

} // namespace

// All that the scanner's thread and its questions touch. They share it, so a question that answers after the
// scanner has gone finds it still there.
struct LibraryScanner::State : std::enable_shared_from_this<State>
{
    // A request, or the existence check of an entry.
    struct Work
    {
        LibraryRequest request;
        SharedEntry check;

        const std::wstring& Path() const { return check ? check->path : request.path; }
    };

    // What an answer changes, applied under the lock.
    using Finding = std::function<void(State&)>;

    // A file is settled by its name, unless its contents decide; an address or a drive is never missing.
    static bool AsksTheDisk(const Work& work)
    {
        if (work.check)
            return !work.check->isDrive && !HasScheme(work.check->path);
        const LibraryRequest& request = work.request;
        if (request.kind == Kind::File || request.kind == Kind::StoredFile)
            return IsLibraryCandidate(request.path) && AsksAboutContents(request.path);
        return !HasScheme(request.path);
    }

    void Run(const std::stop_token& stop);
    std::optional<Work> TakeNext();
    bool IsAskedAlready(const Work& next) const;
    void Ask(std::unique_lock<std::mutex>& lock, Work asked, const std::stop_token& stop);
    void Answer(const Work& asked, std::uint64_t id, const std::wstring& volume, const std::stop_token& stop);
    void EndQuestion(const std::wstring& volume);
    void Release(std::wstring_view volume);

    // These ask the disk, and hold the lock only between their questions.
    Finding Find(const Work& work, std::uint64_t id, const std::stop_token& stop);
    Finding Walk(const LibraryRequest& request, std::uint64_t id, const std::stop_token& stop);

    void Publish(SharedEntry entry);
    void SetExists(LibraryEntry& entry, bool exists);
    void RetryLater(const LibraryRequest& request);
    bool WaitForRetry(std::unique_lock<std::mutex>& lock, const std::stop_token& stop);
    void KeepUntaken(const LibraryRequest& request, Untaken& untaken, std::unordered_set<std::wstring>& listed) const;

    mutable std::mutex mutex;
    std::deque<Work> queue;                                     // checks at the front
    std::map<std::wstring, std::deque<Work>, std::less<>> held; // by volume, while its questions are all out
    std::map<std::uint64_t, Work> out;                          // asked and not answered yet, by question
    std::map<std::wstring, int, std::less<>> runningOf;         // questions not ended, by volume
    int running = 0;
    std::optional<Work> inHand; // off the queue, to be settled by its text; kept so at the stop
    std::uint64_t lastQuestion = 0;
    std::deque<SharedEntry> pending;
    std::unordered_set<std::wstring> known; // the paths of pending and taken entries
    unsigned generation = 0;                // counts the clears
    VisitedFolders visited;                 // since the work was last all done or cleared
    struct Retry
    {
        LibraryRequest request;
        Clock::time_point due;
    };
    std::vector<Retry> retries;                                       // that the disk could not tell about
    std::map<std::wstring, Clock::duration, std::less<>> retryPauses; // by folder, until it is listed
    std::condition_variable changed; // for a thread that waits to try again: new work, an answer or the stop

    // Apart from the state's lock, which the waker's own lock must not wait for: a stop tells under that one.
    std::mutex wakeLock;
    std::function<void()> wake; // the scanner's thread, while the scanner is there

    std::atomic<bool> existenceChanged = false;
};

LibraryScanner::LibraryScanner()
    : m_state(std::make_shared<State>()), m_thread([state = m_state](const std::stop_token& stop) { state->Run(stop); },
                                                   [state = m_state] {
                                                       const std::lock_guard lock{state->mutex};
                                                       state->changed.notify_all();
                                                   })
{
    m_state->wake = [this] { m_thread.Wake(); };
}

LibraryScanner::~LibraryScanner()
{
    const std::lock_guard lock{m_state->wakeLock};
    m_state->wake = nullptr;
}

void LibraryScanner::QueueRequest(LibraryRequest request)
{
    const std::lock_guard lock{m_state->mutex};
    m_state->queue.push_back({std::move(request), nullptr});
    m_state->changed.notify_all();
    m_thread.Wake();
}

void LibraryScanner::QueueCheck(SharedEntry entry)
{
    if (entry->checking.exchange(true))
        return;
    const std::lock_guard lock{m_state->mutex};
    m_state->queue.push_front({{}, std::move(entry)});
    m_state->changed.notify_all();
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

LibraryScanner::Untaken LibraryScanner::GetUntaken() const
{
    const State& state = *m_state;
    const std::lock_guard lock{state.mutex};
    Untaken untaken;
    std::unordered_set<std::wstring> listed;
    for (const SharedEntry& entry : state.pending)
        untaken.files.push_back(entry->path);
    const auto keep = [&](const State::Work& work) {
        if (!work.check)
            state.KeepUntaken(work.request, untaken, listed);
    };
    if (state.inHand)
        keep(*state.inHand);
    for (const auto& [id, asked] : state.out)
        keep(asked);
    for (const auto& [volume, works] : state.held)
        std::ranges::for_each(works, keep);
    std::ranges::for_each(state.queue, keep);
    for (const State::Retry& retry : state.retries)
        state.KeepUntaken(retry.request, untaken, listed);
    return untaken;
}

void LibraryScanner::Forget(const LibraryEntry& entry)
{
    const std::lock_guard lock{m_state->mutex};
    m_state->known.erase(entry.path);
}

void LibraryScanner::ClearAll()
{
    State& state = *m_state;
    const std::lock_guard lock{state.mutex};
    ++state.generation;
    state.queue.clear();
    state.inHand.reset();
    state.held.clear();
    state.out.clear(); // their answers find nothing to change
    state.pending.clear();
    state.known.clear();
    state.visited.Clear();
    state.retries.clear();
    state.retryPauses.clear();
}

// A file that the library would keep, or a folder that it has still to walk. The drives, the folder of playlists and
// the default places (the stations and the music folders) are looked at again at every start anyway.
void LibraryScanner::State::KeepUntaken(const LibraryRequest& request, Untaken& untaken,
                                        std::unordered_set<std::wstring>& listed) const
{
    const bool mayBeFile = request.kind == Kind::File || request.kind == Kind::Dropped || request.kind == Kind::Offered;
    const bool isFile = request.kind == Kind::StoredFile || (mayBeFile && IsLibraryCandidate(request.path));
    const bool isFolder =
        !isFile && (request.kind == Kind::Folder || request.kind == Kind::Dropped || request.kind == Kind::Offered);
    if (isFile && !known.contains(request.path) && listed.insert(request.path).second)
        untaken.files.push_back(request.path);
    else if (isFolder && listed.insert(request.path).second)
        untaken.folders.push_back(request.path);
}

void LibraryScanner::State::Run(const std::stop_token& stop)
{
    SetThreadErrorMode(SEM_FAILCRITICALERRORS, nullptr); // an empty drive is no reason for a message box

    std::unique_lock lock{mutex};
    while (!stop.stop_requested())
    {
        std::optional<Work> next = TakeNext();
        if (!next && queue.empty() && held.empty() && out.empty())
            visited.Clear(); // a rescan walks the tree again, even while a folder of it waits to be tried again
        if (!next && !retries.empty() && WaitForRetry(lock, stop))
            continue;
        if (!next)
            break;
        if (AsksTheDisk(*next))
        {
            Ask(lock, std::move(*next), stop);
            continue;
        }

        // Settled by its text alone.
        const unsigned asOf = generation;
        inHand = *next;
        lock.unlock();
        const Finding finding = Find(*next, 0, stop);
        lock.lock();
        if (next->check)
            next->check->checking = false;
        if (stop.stop_requested())
            break;
        inHand.reset();
        if (finding && asOf == generation)
            finding(*this);
    }
}

// Until the first folder to try again is due, or other work comes; false at the stop.
bool LibraryScanner::State::WaitForRetry(std::unique_lock<std::mutex>& lock, const std::stop_token& stop)
{
    // A copy: the retries may change while the lock is let go.
    const Clock::time_point due = std::ranges::min_element(retries, {}, &Retry::due)->due;
    changed.wait_until(lock, due);
    if (stop.stop_requested())
        return false;
    const Clock::time_point now = Clock::now();
    for (auto retry = retries.begin(); retry != retries.end();)
    {
        if (retry->due > now)
        {
            ++retry;
            continue;
        }
        queue.push_back({retry->request, nullptr});
        retry = retries.erase(retry);
    }
    return true;
}

// Under the lock.
void LibraryScanner::State::RetryLater(const LibraryRequest& request)
{
    Clock::duration& pause = retryPauses[request.path];
    pause = pause == Clock::duration::zero() ? Clock::duration{kFirstRetry}
                                             : std::min<Clock::duration>(pause * 2, kLongestRetry);
    retries.push_back({request, Clock::now() + pause});
}

// The next work that may begin now; what waits for its volume is set aside meanwhile. A file whose question is out
// already gets its answer from that one.
std::optional<LibraryScanner::State::Work> LibraryScanner::State::TakeNext()
{
    while (!queue.empty())
    {
        Work next = std::move(queue.front());
        queue.pop_front();
        if (!AsksTheDisk(next))
            return next;
        if (IsAskedAlready(next))
            continue;
        const std::wstring volume = VolumeKeyOf(next.Path());
        const auto ofVolume = runningOf.find(volume);
        if (ofVolume != runningOf.end() && ofVolume->second >= kMostOutOfAVolume)
            held[volume].push_back(std::move(next));
        else if (running >= kMostOut)
            held[std::wstring{kAnyVolume}].push_back(std::move(next));
        else
            return next;
    }
    return std::nullopt;
}

bool LibraryScanner::State::IsAskedAlready(const Work& next) const
{
    const auto isFile = [](const Work& work) {
        return !work.check && (work.request.kind == Kind::File || work.request.kind == Kind::StoredFile);
    };
    return isFile(next) && std::ranges::any_of(out, [&](const auto& asked) {
               return isFile(asked.second) && asked.second.request.path == next.request.path;
           });
}

// Waits for the answer until the scanner's patience ends, then leaves the question out.
void LibraryScanner::State::Ask(std::unique_lock<std::mutex>& lock, Work asked, const std::stop_token& stop)
{
    const std::uint64_t id = ++lastQuestion;
    const std::wstring volume = VolumeKeyOf(asked.Path());
    out.emplace(id, asked);
    ++runningOf[volume];
    ++running;
    lock.unlock();

    const Clock::time_point deadline = Clock::now() + kPatience;
    const std::optional<bool> answered = CallBounded(
        [state = shared_from_this(), asked = std::move(asked), id, volume, stop] {
            state->Answer(asked, id, volume, stop);
            return true;
        },
        deadline, stop);
    const bool refused = !answered && Clock::now() < deadline && !stop.stop_requested();
    lock.lock();
    if (!refused)
        return;

    // The question never began: it goes back to the front.
    EndQuestion(volume);
    if (const auto unasked = out.find(id); unasked != out.end())
    {
        queue.push_front(std::move(unasked->second));
        out.erase(unasked);
    }
    lock.unlock();
    std::this_thread::sleep_for(kRefusedRetry);
    lock.lock();
}

// On the bounded call's thread, however late. A stopped scanner takes nothing more: what is out stays to be saved.
void LibraryScanner::State::Answer(const Work& asked, std::uint64_t id, const std::wstring& volume,
                                   const std::stop_token& stop)
{
    SetThreadErrorMode(SEM_FAILCRITICALERRORS, nullptr);
    const Finding finding = Find(asked, id, stop);

    {
        const std::lock_guard lock{mutex};
        EndQuestion(volume);
        if (asked.check)
            asked.check->checking = false;
        if (const auto found = out.find(id); found != out.end() && !stop.stop_requested())
        {
            out.erase(found);
            if (finding)
                finding(*this);
        }
        changed.notify_all();
    }
    const std::lock_guard lock{wakeLock};
    if (wake)
        wake();
}

void LibraryScanner::State::EndQuestion(const std::wstring& volume)
{
    if (const auto ofVolume = runningOf.find(volume); ofVolume != runningOf.end() && --ofVolume->second <= 0)
        runningOf.erase(ofVolume);
    --running;
    Release(kAnyVolume);
    Release(volume);
}

// What was set aside goes first again, in its order.
void LibraryScanner::State::Release(std::wstring_view volume)
{
    const auto waiting = held.find(volume);
    if (waiting == held.end())
        return;
    queue.insert(queue.begin(), std::make_move_iterator(waiting->second.begin()),
                 std::make_move_iterator(waiting->second.end()));
    held.erase(waiting);
}

LibraryScanner::State::Finding LibraryScanner::State::Find(const Work& asked, std::uint64_t id,
                                                           const std::stop_token& stop)
{
    const std::wstring& path = asked.Path();
    if (asked.check)
    {
        const bool exists = asked.check->isDrive || IsOnDisk(path);
        return [entry = asked.check, exists](State& state) { state.SetExists(*entry, exists); };
    }

    switch (asked.request.kind)
    {
    case Kind::Dropped:
    case Kind::Offered:
        if (const std::optional<Kind> kind = KindOnDisk(asked.request))
        {
            return [sorted = LibraryRequest{path, *kind}](State& state) {
                state.retryPauses.erase(sorted.path);
                state.queue.push_front({sorted, nullptr});
            };
        }
        return [request = asked.request](State& state) { state.RetryLater(request); };
    case Kind::Folder:
    case Kind::NewFolder:
        return Walk(asked.request, id, stop);
    case Kind::Drive:
        if (std::optional<std::wstring> name = CdDriveNameOf(path))
        {
            return [entry = std::make_shared<LibraryEntry>(path, std::move(*name), true)](State& state) {
                state.Publish(entry);
            };
        }
        return nullptr;
    case Kind::File:
    case Kind::StoredFile:
        if (!IsLibraryCandidate(path) || IsSmartPlaylistFile(path))
            return nullptr;
        return [entry = std::make_shared<LibraryEntry>(path, DisplayNameOf(path), false)](State& state) {
            state.Publish(entry);
        };
    }
    return nullptr;
}

// Sub-folders join the queue, so the walk is breadth first and needs no stack. A folder is entered once it has been
// listed, so that one whose listing failed can be walked again.
LibraryScanner::State::Finding LibraryScanner::State::Walk(const LibraryRequest& request, std::uint64_t id,
                                                           const std::stop_token& stop)
{
    const std::wstring folder = AsFolder(request.path);
    if (request.kind == Kind::NewFolder)
        CreateDirectoryW(folder.c_str(), nullptr);
    const VisitedFolders::Identity identity = VisitedFolders::IdentityOf(folder);
    {
        const std::lock_guard lock{mutex};
        if (!out.contains(id) || visited.Has(identity))
            return nullptr;
    }

    const std::optional<std::vector<FolderEntry>> children = TryListingFolder(folder);
    if (!children)
        return [request](State& state) { state.RetryLater(request); };
    std::vector<Work> found;
    for (const FolderEntry& entry : *children)
    {
        if (stop.stop_requested())
            break;
        if (!entry.name.starts_with(L'.') && (entry.IsFolder() || IsLibraryCandidate(entry.name)))
            found.push_back({{folder + entry.name, entry.IsFolder() ? Kind::Folder : Kind::File}, nullptr});
    }
    return [found = std::move(found), identity, path = request.path](State& state) {
        if (!state.visited.Enter(identity))
            return;
        state.retryPauses.erase(path);
        state.queue.insert(state.queue.end(), found.begin(), found.end());
    };
}

void LibraryScanner::State::Publish(SharedEntry entry)
{
    if (known.insert(entry->path).second)
        pending.push_back(std::move(entry));
}

void LibraryScanner::State::SetExists(LibraryEntry& entry, bool exists)
{
    if (entry.exists.exchange(exists) != exists)
        existenceChanged = true;
}

} // namespace ovra
