#include "Songbook/Session/PlaylistSession.h"

#include "Base/BoundedCall.h"
#include "Base/File.h"
#include "Base/Numbers.h"
#include "Base/Path.h"
#include "Framework/FileKinds.h"
#include "Framework/Messages/CoreMessages.h"
#include "Songbook/Files/Disk.h"
#include "Songbook/Files/PlaylistFiles.h"
#include "Songbook/Session/TrackQueries.h"

#include <set>
#include <thread>

namespace ovra {
namespace {

constexpr std::wstring_view kPlaylistKey = L"LastPlaylist";
constexpr std::wstring_view kChangesKey = L"ChangesMade";
constexpr std::wstring_view kUnreadKey = L"LastPlaylistUnread"; // and so not to be saved over
constexpr std::wstring_view kCurrentEntryKey = L"LastItemIndex";
constexpr std::wstring_view kUnfinishedKey = L"UnfinishedAdd"; // of a run before the paths were kept in a file
constexpr std::wstring_view kPathSeparator = L"|";

std::wstring RecentKey(int slot)
{
    return FormatString(L"RecentPlaylist%02d", slot);
}

using Clock = BoundedCall<bool>::Clock;
using ReadCall = BoundedCall<PlaylistReading>;

// The playlist's entries, read on another thread, since a file on a share that has stopped answering would hold up
// the interface for good. The question is the loader's own, so that a read of the same file that is out already is
// joined rather than asked again.
ReadCall AskPlaylist(const std::wstring& path, const FormatList& formats)
{
    return {L"read", path, [path, formats = FormatList{formats}] { return TryReadingPlaylistFile(path, formats); }};
}

// Waited for until the deadline. The outer nothing: not in time; the inner: not readable. Those who joined the
// question get the same entries, which are copied only where they still hold them.
std::optional<std::optional<Entries>> ReadPlaylistWithin(const std::wstring& path, const FormatList& formats,
                                                         Clock::time_point deadline)
{
    std::optional<PlaylistReading> read = AskPlaylist(path, formats).Wait(deadline);
    if (!read)
        return std::nullopt;
    std::optional<Entries> entries;
    if (read->entries)
        entries = Unshared(std::move(*read->entries));
    return entries;
}

} // namespace

// The files of one volume, asked about one after another on another thread, which notes each answer as it comes.
struct PlaylistSession::MissingFileCheck
{
    struct Answers
    {
        std::mutex lock;
        std::vector<bool> missing; // of the first files, as far as the disk has answered; an error is no answer
    };

    std::vector<std::weak_ptr<PlaylistEntry>> entries;
    std::vector<std::wstring> paths;
    std::shared_ptr<Answers> answers = std::make_shared<Answers>();
    std::wstring question;
    std::optional<BoundedCall<bool>> call;
    std::size_t taken = 0;

    // Again when it was turned away, as too many calls are out.
    void Ask()
    {
        if (call && call->IsStarted())
            return;
        call.emplace(question, paths.front(), [paths = paths, answers = answers] {
            for (const std::wstring& path : paths)
            {
                const bool missing = FilePresenceOnDisk(path) == FilePresence::Missing;
                const std::lock_guard guard{answers->lock};
                answers->missing.push_back(missing);
            }
            return true;
        });
    }
};

PlaylistSession::PlaylistSession(const HostClient& host, ComponentConfig& config, Hooks hooks)
    : m_host(host), m_config(config), m_hooks(std::move(hooks)),
      m_currentFile(host.Ask(msg::kGetUserSettingsDir).ToString())
{}

std::wstring PlaylistSession::GetTitle() const
{
    if (m_adding)
        return L"Playlist - Adding " + std::to_wstring(m_adding->total) + L" files...";
    if (m_playlistPath.empty())
        return L"Playlist - " + std::to_wstring(m_list.GetEntries().size()) + L" files";
    return (m_changesMade ? L"*" : L"") + std::wstring{FileNameOf(m_playlistPath)} + L" - Playlist";
}

void PlaylistSession::Tick()
{
    TakeLoadedEntries();
    TakeLengths();
    TakeMissingFiles();
    TakeFolderAnswers();
    TakeReplacementAnswers();
    TakePlaylistRead(m_playlistRead, Clock::now(), true);
    TakeLastPlaylistRead(Clock::now());
    TakeLastPlaylistGone(Clock::now());
    TakeWrites();
    m_playback.AdvanceIfEnded();
}

// A file on a share that has stopped answering would keep the windows from ever showing, so the files are read on
// other threads, and looked at no longer than the interface waits for any file. Past that the playlist is taken when it
// answers, and a recent playlist counts as present: it is most likely back later, and dropping it would lose it at the
// next save. So is one whose disk answers with an error, rather than that it is not there.
void PlaylistSession::RestorePlaylistAtStart()
{
    const auto deadline = Clock::now() + kPatience;
    std::vector<std::wstring> recentPaths;
    std::vector<BoundedCall<bool>> recentChecks; // all under way together
    for (int slot = 0; slot < RecentPlaylists::kCount; ++slot)
    {
        recentPaths.push_back(m_config.GetValue(RecentKey(slot)));
        recentChecks.emplace_back(L"exists", recentPaths.back(), [path = recentPaths.back()] {
            return FilePresenceOnDisk(path) != FilePresence::Missing;
        });
    }

    m_playlistPath = m_config.GetValue(kPlaylistKey);
    m_changesMade = m_config.GetInt(kChangesKey) == 1;
    std::optional<std::optional<Entries>> own;
    if (!m_changesMade && !m_playlistPath.empty())
        own = ReadPlaylistWithin(m_playlistPath, FetchFormats(m_host), deadline);
    if (own && *own)
        m_list.Insert(**own);
    else
        m_currentFile.Load(m_list);
    m_lengths.Measure(m_list.GetEntries());

    const std::wstring current = m_config.GetValue(kCurrentEntryKey);
    if (const EntryPtr entry = current.empty() ? nullptr : m_list.AtRow(ParseInt(current)))
        m_playback.Restore(entry);
    if (!m_changesMade && !m_playlistPath.empty() && !(own && *own))
    {
        m_playlistUnread = true;
        for (const EntryPtr& entry : m_list.GetEntries())
            m_lastPlaylistCopy.push_back(entry->m_path);
        if (own)
            AskWhetherLastPlaylistGone();
        else
            TakeLastPlaylistLate();
    }
    else if (m_changesMade && !m_playlistPath.empty() && m_config.GetInt(kUnreadKey) == 1)
    {
        // Neither run has read the file, which may hold more than the list: it is not saved over unless it has gone.
        m_playlistUnread = true;
        AskWhetherLastPlaylistGone();
    }
    ResumeUnfinishedAdd();

    for (int slot = RecentPlaylists::kCount - 1; slot >= 0; --slot)
    {
        if (!recentPaths[slot].empty() && recentChecks[slot].Wait(deadline).value_or(true))
            m_recentPlaylists.Add(std::move(recentPaths[slot]));
    }
}

// Meanwhile the list is the copy kept from the last run, and the file, which may have been changed elsewhere since, is
// not saved over. The read is dropped once the list has been emptied, replaced or saved, not before.
void PlaylistSession::TakeLastPlaylistLate()
{
    m_lastPlaylistRetry.reset();
    m_lastPlaylistRead.emplace(m_playlistPath, AskPlaylist(m_playlistPath, FetchFormats(m_host)),
                               [this](const std::optional<Entries>& entries, bool) { TakeLastPlaylist(entries); });
}

// Not while another playlist that may replace the list is being read, when the answer would replace the list too: it
// is kept until that one has answered. Once the list has been changed, the answer only says whether the file may be
// saved over, which no other playlist changes. One that could not be read is read again, after a pause that grows each
// time.
void PlaylistSession::TakeLastPlaylistRead(Clock::time_point deadline)
{
    if (m_playlistRead && !m_changesMade)
        return;
    if (m_lastPlaylistRetry && Clock::now() >= *m_lastPlaylistRetry)
        TakeLastPlaylistLate();
    TakePlaylistRead(m_lastPlaylistRead, deadline, true);
}

// The file replaces the copy, unless the list has been changed since; then the file may be saved over only when it
// holds what the copy held. One that could not be read is not saved over, unless it is not there at all.
void PlaylistSession::TakeLastPlaylist(const std::optional<Entries>& entries)
{
    if (!entries)
    {
        AskWhetherLastPlaylistGone();
        return;
    }
    const std::vector<std::wstring> copy = std::exchange(m_lastPlaylistCopy, {});
    if (m_changesMade)
    {
        m_playlistUnread = !std::ranges::equal(*entries, copy, {}, &PlaylistEntry::m_path);
        SaveIfRead();
        return;
    }
    m_playlistUnread = m_saveWhenRead = m_toldSaveWhenRead = false;
    const EntryPtr current = m_list.GetCurrentEntry();
    const int row = current ? current->m_row : kNowhere;
    m_list.Clear();
    Insert(*entries);
    if (const EntryPtr same = m_list.AtRow(row); same && current->m_path == same->m_path)
        m_playback.Restore(same);
    SaveCurrentPlaylist();
}

void PlaylistSession::AskWhetherLastPlaylistGone()
{
    m_lastPlaylistGone.emplace(L"gone", m_playlistPath,
                               [path = m_playlistPath] { return FilePresenceOnDisk(path) == FilePresence::Missing; });
}

// A question that was turned away, as too many calls are out, is asked again.
void PlaylistSession::TakeLastPlaylistGone(Clock::time_point deadline)
{
    if (!m_lastPlaylistGone)
        return;
    if (!m_lastPlaylistGone->IsStarted())
        AskWhetherLastPlaylistGone();
    const std::optional<bool> gone = m_lastPlaylistGone->Wait(deadline);
    if (!gone)
        return;
    m_lastPlaylistGone.reset();
    m_playlistUnread = !*gone;
    if (*gone)
    {
        m_lastPlaylistCopy.clear();
    }
    else
    {
        m_lastPlaylistRetry = Clock::now() + m_lastPlaylistPause;
        m_lastPlaylistPause = std::min<Clock::duration>(m_lastPlaylistPause * 2, kLongestRetryPause);
    }
    SaveIfRead();
}

void PlaylistSession::ForgetLastPlaylist()
{
    m_lastPlaylistRead.reset();
    m_lastPlaylistGone.reset();
    m_lastPlaylistRetry.reset();
    m_lastPlaylistCopy.clear();
    m_saveWhenRead = false;
    m_toldSaveWhenRead = false;
}

bool PlaylistSession::WaitForPlaylistRead(Clock::time_point deadline)
{
    TakeLastPlaylistRead(deadline);
    TakeLastPlaylistGone(deadline);
    return !IsPlaylistBeingRead();
}

void PlaylistSession::SaveWhenRead()
{
    m_saveWhenRead = true;
    if (WaitForPlaylistRead(Clock::now() + kPatience))
        return;
    // The box runs its own loop, in which the read may answer and its write come late: that is told already.
    m_toldSaveWhenRead = true;
    m_hooks.reportLateSave(m_playlistPath);
}

void PlaylistSession::SaveIfRead()
{
    const bool told = std::exchange(m_toldSaveWhenRead, false);
    if (!std::exchange(m_saveWhenRead, false))
        return;
    if (m_playlistUnread)
        m_hooks.reportNotSavedOver(m_playlistPath);
    else
        SavePlaylist(m_playlistPath, Clock::now() + kPatience, !told); // the user asked for it, changed or not
}

// What the last run had not finished adding: the files that it had found are entries not read yet, and the folders,
// playlists and paths of no kind known yet are added again.
void PlaylistSession::ResumeUnfinishedAdd()
{
    for (const std::wstring& path : Split(m_config.GetValue(kUnfinishedKey), kPathSeparator))
        Add(path);
    m_config.SetValue(kUnfinishedKey, L"");
    for (const std::wstring& path : m_currentFile.ReadUnfinished())
        Add(path);
}

void PlaylistSession::SaveState()
{
    TakeLoadedEntries();
    const EntryPtr& current = m_list.GetCurrentEntry();
    m_config.SetValue(kPlaylistKey, m_playlistPath);
    TakeWrites();
    // A write still out may never come, and the list is in our own file.
    m_config.SetInt(kChangesKey, m_changesMade || !m_writes.empty() ? 1 : 0);
    m_config.SetInt(kUnreadKey, m_playlistUnread && !m_playlistPath.empty() ? 1 : 0);
    m_config.SetInt(kCurrentEntryKey, current ? current->m_position : kNowhere);
    for (int slot = 0; slot < RecentPlaylists::kCount; ++slot)
        m_config.SetValue(RecentKey(slot), m_recentPlaylists[slot]);
    // The next start takes the list from the playlist's own file only when nothing is missing from it, an add that
    // has not finished included, even just after a save.
    const UnfinishedAdd unfinished = GetUnfinishedAdd();
    if (!unfinished.empty())
        m_config.SetInt(kChangesKey, 1);
    SaveCurrentPlaylist(unfinished);
}

// A replace whose paths the disk has not named yet is kept as an add, which loses nothing if none is usable.
UnfinishedAdd PlaylistSession::GetUnfinishedAdd() const
{
    std::vector<std::wstring> paths = m_loader.Unfinished();
    if (m_replacement)
    {
        for (const Replacement::Path& path : m_replacement->paths)
            paths.push_back(path.path);
    }
    const FormatList& formats = FetchFormats(m_host);
    UnfinishedAdd unfinished;
    for (std::wstring& path : paths)
        (IsPlayable(path, formats) ? unfinished.files : unfinished.others).push_back(std::move(path));
    return unfinished;
}

void PlaylistSession::StopWorkers(OnDemandThread::Clock::time_point deadline)
{
    m_loader.RequestStop();
    m_lengths.RequestStop();
    m_loader.Stop(deadline);
    m_lengths.Stop(deadline);
}

std::vector<std::wstring> PlaylistSession::End(OnDemandThread::Clock::time_point deadline)
{
    m_loader.RequestStop();
    m_lengths.RequestStop();
    m_ending = true; // what is late is told once, below
    std::vector<std::wstring> unwritten;
    if (m_saveWhenRead)
    {
        WaitForPlaylistRead(deadline); // and saves, if it answers
        if (std::exchange(m_saveWhenRead, false) && m_changesMade)
            unwritten.push_back(m_playlistPath);
    }
    std::vector<unsigned> numbers;
    for (const PlaylistWrite& write : m_writes)
        numbers.push_back(write.number);
    for (const unsigned number : numbers)
    {
        const auto found = std::ranges::find(m_writes, number, &PlaylistWrite::number);
        if (found == m_writes.end())
            continue;
        const std::wstring path = found->path;

        const std::optional<bool> written = WaitForWrite(number, deadline);
        if (written)
            EndWrite(number, *written, false);
        if ((!written || !*written) &&
            std::ranges::none_of(unwritten, [&](const std::wstring& other) { return IsSamePath(other, path); }))
            unwritten.push_back(path);
    }
    StopWorkers(deadline);
    return unwritten;
}

void PlaylistSession::ClearPlaylist()
{
    Empty();
    m_playback.Preload({});
}

void PlaylistSession::LoadPlaylist(const std::wstring& path)
{
    if (path.empty())
        return; // no playlist was chosen
    ReadPlaylist(path, [this, path, replaced = m_list.GetEntries()](const std::optional<Entries>& entries, bool late) {
        if (!entries)
            return;
        if (late)
        {
            ReplaceLate(replaced, *entries);
        }
        else
        {
            Empty();
            Insert(*entries);
        }
        m_playlistPath = path;
        m_playlistUnread = false;
        m_recentPlaylists.Add(m_playlistPath);
        if (!entries->empty())
            m_playback.Play(entries->front());
    });
}

void PlaylistSession::OpenCdDrive(std::wstring_view drive)
{
    const Entries tracks = FetchCdTracks(m_host, drive);
    Empty();
    Insert(tracks);
    if (!tracks.empty())
        m_playback.Preload(tracks.front()->m_path);
}

// A folder with the name of a playlist is taken as a folder, but only once it could not be read as a playlist, and
// once the disk has said so, which the interface does not wait for.
void PlaylistSession::ReplaceAndPlay(const std::wstring& path)
{
    // One asked for later replaces it, and a playlist that an earlier one still awaits.
    m_replacement.reset();
    m_playlistRead.reset();
    if (!IsPlaylistFile(path))
    {
        m_replacement.emplace();
        JoinReplacement(path);
        return;
    }
    // What the rest of a drop adds meanwhile stays, after the playlist's entries, when the playlist answers late.
    ReadPlaylist(path, [this, path, replaced = m_list.GetEntries()](const std::optional<Entries>& entries, bool late) {
        if (!entries)
        {
            WhenKnownWhetherFolder(path, [this, path](bool isFolder) {
                if (!isFolder)
                    return;
                ClearPlaylist();
                Add(path);
                PlayWhenAdded(path);
            });
            return;
        }
        if (late)
        {
            ReplaceLate(replaced, *entries);
            m_playlistPath.clear();
        }
        else
        {
            ClearPlaylist();
            Insert(*entries);
        }
        m_changesMade = true;
        SaveCurrentPlaylist();
        PlayWhenAdded(path);
    });
}

// What the user has added since asking stays, after the new entries, and so does the work begun for it.
void PlaylistSession::ReplaceLate(const Entries& replaced, const Entries& entries)
{
    ForgetLastPlaylist();
    m_list.Remove(replaced);
    ++m_listsMade;
    const Entries& since = m_list.GetEntries();
    m_changesMade = !since.empty();
    Insert(entries, since.empty() ? nullptr : since.front());
}

// The interface waits for the read no longer than for a file's tags; a read that answers later is taken on the timer,
// unless the list has been replaced, or another playlist asked for, meanwhile.
void PlaylistSession::ReadPlaylist(const std::wstring& path,
                                   std::function<void(const std::optional<Entries>&, bool late)> then)
{
    m_playlistRead.emplace(path, AskPlaylist(path, FetchFormats(m_host)), std::move(then), true);
    TakePlaylistRead(m_playlistRead, Clock::now() + kPatience, false);
}

// A read that was turned away, as too many calls are out, is asked again; so is one that the disk could not answer,
// when it is due. What the user asked for stays meanwhile, and the read is then taken as one that came late.
void PlaylistSession::TakePlaylistRead(std::optional<PlaylistRead>& playlistRead, Clock::time_point deadline, bool late)
{
    if (!playlistRead || (playlistRead->due && Clock::now() < *playlistRead->due))
        return;
    const bool due = std::exchange(playlistRead->due, std::nullopt).has_value();
    if (due || !playlistRead->call.IsStarted())
        playlistRead->call = AskPlaylist(playlistRead->path, FetchFormats(m_host));
    std::optional<PlaylistReading> read = playlistRead->call.Wait(deadline);
    if (!read)
        return;
    if (read->unanswered && playlistRead->readsAgain)
    {
        PlaylistRead& again = *playlistRead;
        again.pause = again.pause == Clock::duration::zero()
                          ? Clock::duration{kFirstRetryPause}
                          : std::min<Clock::duration>(again.pause * 2, kLongestRetryPause);
        again.due = Clock::now() + again.pause;
        return;
    }
    const auto then = std::move(playlistRead->then);
    playlistRead.reset(); // and with it the answer, whose entries are then this read's alone
    then(read->entries ? std::optional{Unshared(std::move(*read->entries))} : std::nullopt, late);
}

// The list is written as it is now, whatever happens to it while the file has not answered.
bool PlaylistSession::SavePlaylist(const std::wstring& path, Clock::time_point deadline, bool tellIfLate)
{
    TakeLoadedEntries();
    TakeWrites();
    // One that has not started would write an older list.
    std::erase_if(m_writes, [&](const PlaylistWrite& write) {
        return IsSamePath(write.path, path) && !(write.call && write.call->IsStarted());
    });
    const unsigned number = ++m_writesMade;
    m_writes.push_back({path, std::make_shared<const std::string>(FormatPlaylistFile(path, m_list.GetEntries())),
                        m_listsMade, number, std::nullopt});
    const std::optional<bool> written = WaitForWrite(number, deadline);
    if (written)
        EndWrite(number, *written, false);
    if (written && !*written)
    {
        m_hooks.reportFailedSave(path);
        return false;
    }
    SetSaved(path);
    if (!written && !m_ending && tellIfLate)
        m_hooks.reportLateSave(path);
    return true;
}

// A late read of the file that the list came from would now bring back what the user has just saved over.
void PlaylistSession::SetSaved(const std::wstring& path)
{
    ForgetLastPlaylist();
    m_playlistPath = path;
    m_playlistUnread = false;
    m_changesMade = false;
}

bool PlaylistSession::IsWriteOut(const std::wstring& path) const
{
    return std::ranges::any_of(m_writes, [&](const PlaylistWrite& write) {
        return write.list == m_listsMade && IsSamePath(write.path, path);
    });
}

// The first write of each file, unless it is out already. One that was turned away, as too many calls are out, is
// asked again. Each write has a question of its own, as one asked later holds another list.
void PlaylistSession::StartWrites()
{
    for (auto write = m_writes.begin(); write != m_writes.end(); ++write)
    {
        if (write->call && write->call->IsStarted())
            continue;
        const bool first = std::none_of(m_writes.begin(), write, [&](const PlaylistWrite& earlier) {
            return IsSamePath(earlier.path, write->path);
        });
        if (!first)
            continue;
        write->call.emplace(
            L"save " + std::to_wstring(write->number), write->path,
            [path = write->path, contents = write->contents] { return WriteToDisk(path, AsBytes(*contents)); });
    }
}

// Waits also for the earlier writes of its file, and ends each that answers, which this one then speaks for; the write
// itself is left to the caller.
std::optional<bool> PlaylistSession::WaitForWrite(unsigned number, Clock::time_point deadline)
{
    for (;;)
    {
        StartWrites();
        const auto found = std::ranges::find(m_writes, number, &PlaylistWrite::number);
        const auto first = std::ranges::find_if(
            m_writes, [&](const PlaylistWrite& write) { return IsSamePath(write.path, found->path); });
        if (!first->call->IsStarted())
        {
            // Turned away, as too many calls are out: the close asks again until the deadline, as calls end meanwhile.
            if (!m_ending || Clock::now() >= deadline)
                return std::nullopt;
            std::this_thread::sleep_for(BoundedCall<bool>::kStopPoll);
            continue;
        }
        std::optional<bool> written = first->call->Wait(deadline);
        // A volume that has become late answers every wait at once; the close waits for it all the same.
        while (m_ending && !written && Clock::now() < deadline)
        {
            std::this_thread::sleep_for(BoundedCall<bool>::kStopPoll);
            written = first->call->Wait(deadline);
        }
        if (!written || first == found)
            return written;
        EndWrite(first->number, *written, false);
    }
}

// A write that fails late leaves the list changed, unless it has been replaced or saved elsewhere since.
bool PlaylistSession::EndWrite(unsigned number, bool written, bool report)
{
    const auto found = std::ranges::find(m_writes, number, &PlaylistWrite::number);
    const PlaylistWrite write = std::move(*found);
    m_writes.erase(found);
    if (written)
        return true;
    // A later write of the file says how it ended.
    if (std::ranges::any_of(m_writes, [&](const PlaylistWrite& later) { return IsSamePath(later.path, write.path); }))
        return false;
    if (write.list == m_listsMade && IsSamePath(write.path, m_playlistPath))
        m_changesMade = true;
    if (report)
        m_hooks.reportFailedSave(write.path);
    return false;
}

void PlaylistSession::TakeWrites()
{
    for (bool taken = true; taken;)
    {
        taken = false;
        StartWrites();
        for (PlaylistWrite& write : m_writes)
        {
            if (!write.call || !write.call->IsStarted())
                continue;
            if (const std::optional<bool> written = write.call->Wait(Clock::now()))
            {
                EndWrite(write.number, *written, true);
                taken = true;
                break;
            }
        }
    }
}

bool PlaylistSession::SavePlaylistAs(const std::wstring& path, Clock::time_point deadline)
{
    const bool saved = SavePlaylist(path, deadline);
    if (saved)
        m_recentPlaylists.Add(path);
    return saved;
}

void PlaylistSession::Add(const std::wstring& path)
{
    if (m_replacement)
    {
        JoinReplacement(path);
        return;
    }
    m_changesMade = true;
    m_adding = m_adding.value_or(AddingProgress{});
    m_lengths.SetPaused(true);
    m_loader.QueuePath(path);
}

void PlaylistSession::AbortAdding()
{
    m_loader.AbortAdding();
    m_pendingPlayPath.clear();
}

void PlaylistSession::PlayWhenAdded(std::wstring path)
{
    m_pendingPlayPath = std::move(path);
    PlayPendingPath();
    if (!m_pendingPlayPath.empty() && m_requestTick)
        m_loader.CallWhenFinished(m_requestTick);
}

void PlaylistSession::PlaySelectedEntry(const EntryPtr& entry)
{
    m_lengths.MeasureFirst(entry);
    m_playback.PlaySelectedEntry(entry);
}

void PlaylistSession::Paste(const Entries& originals, const EntryPtr& before)
{
    if (originals.empty())
        return;
    Insert(CopyOf(originals), before);
    m_changesMade = true;
    SaveCurrentPlaylist();
}

void PlaylistSession::Remove(const Entries& entries)
{
    if (entries.empty())
        return;
    m_list.Remove(entries);
    m_changesMade = true;
    SaveCurrentPlaylist();
}

// An entry that a check still out covers is left to it, so that pressing again asks nothing more of a volume whose
// answers are late.
void PlaylistSession::RemoveMissingFiles(const Entries& entries)
{
    std::set<const PlaylistEntry*> asked;
    for (const std::shared_ptr<MissingFileCheck>& check : m_missingChecks)
    {
        for (const std::weak_ptr<PlaylistEntry>& entry : check->entries)
            asked.insert(entry.lock().get());
    }
    Entries addresses;
    std::map<std::wstring, std::shared_ptr<MissingFileCheck>, LessNoCase> checks; // by volume
    for (const EntryPtr& entry : entries)
    {
        if (IsStream(entry->m_path))
        {
            addresses.push_back(entry);
            continue;
        }
        if (asked.contains(entry.get()))
            continue;
        std::shared_ptr<MissingFileCheck>& check = checks[std::wstring{VolumeOf(entry->m_path)}];
        if (!check)
        {
            check = std::make_shared<MissingFileCheck>();
            check->question = L"missing " + std::to_wstring(++m_missingChecksMade);
        }
        check->entries.push_back(entry);
        check->paths.push_back(entry->m_path);
    }
    for (auto& [volume, check] : checks)
    {
        check->Ask();
        m_missingChecks.push_back(std::move(check));
    }
    if (m_missingChecks.empty())
    {
        Remove(addresses);
    }
    else if (!addresses.empty())
    {
        m_list.Remove(addresses); // written with what the checks remove
        m_changesMade = m_missingUnsaved = true;
    }
}

// What goes is shown at once, but the list is written only as each volume's check ends, rather than on every tick.
void PlaylistSession::TakeMissingFiles()
{
    Entries missing;
    for (const std::shared_ptr<MissingFileCheck>& check : m_missingChecks)
    {
        check->Ask();
        const std::lock_guard guard{check->answers->lock};
        for (; check->taken < check->answers->missing.size(); ++check->taken)
        {
            const EntryPtr entry = check->entries[check->taken].lock();
            if (entry && entry->IsListed() && check->answers->missing[check->taken])
                missing.push_back(entry);
        }
    }
    if (!missing.empty())
    {
        m_list.Remove(missing);
        m_changesMade = m_missingUnsaved = true;
    }
    // The list is written once, when every volume's check has answered; the end saves what a dead one holds up.
    std::erase_if(m_missingChecks, [](const auto& check) { return check->taken == check->paths.size(); });
    if (m_missingChecks.empty() && std::exchange(m_missingUnsaved, false))
        SaveCurrentPlaylist();
}

void PlaylistSession::WhenKnownWhetherFolder(const std::wstring& path, std::function<void(bool isFolder)> then)
{
    m_folderQuestions.push_back({path, AskWhetherFolder(path), std::move(then)});
}

// What is called may ask again, or clear the list. A question that the disk could not answer, as a share whose server
// is down gives, is asked again after a pause that grows, until the disk can tell.
void PlaylistSession::TakeFolderAnswers()
{
    constexpr std::chrono::seconds kFirstRetry{1};
    constexpr std::chrono::seconds kLongestRetry{30};
    const Clock::time_point now = Clock::now();
    std::vector<std::pair<bool, std::function<void(bool)>>> answered;
    for (auto question = m_folderQuestions.begin(); question != m_folderQuestions.end(); ++question)
    {
        if (now < question->due)
            continue;
        if (!question->call.IsStarted() || question->due != Clock::time_point{})
        {
            question->call = AskWhetherFolder(question->path);
            question->due = {};
        }
        const std::optional<std::optional<bool>> isFolder = question->call.Wait(now);
        if (isFolder && isFolder->has_value())
        {
            answered.emplace_back(**isFolder, std::exchange(question->then, nullptr));
        }
        else if (isFolder)
        {
            question->pause = question->pause == Clock::duration::zero()
                                  ? Clock::duration{kFirstRetry}
                                  : std::min<Clock::duration>(question->pause * 2, kLongestRetry);
            question->due = now + question->pause;
        }
    }
    std::erase_if(m_folderQuestions, [](const FolderQuestion& question) { return !question.then; });
    for (auto& [isFolder, then] : answered)
        then(isFolder);
}

void PlaylistSession::JoinReplacement(const std::wstring& path)
{
    if (IsPlayable(path, FetchFormats(m_host)) || IsPlaylistFile(path))
    {
        m_replacement->paths.push_back({path, std::nullopt});
        Replace(*std::exchange(m_replacement, std::nullopt));
        return;
    }
    m_replacement->paths.push_back({path, AskWhetherFolder(path)});
}

// A question that was turned away, as too many calls are out, is asked again.
void PlaylistSession::TakeReplacementAnswers()
{
    if (!m_replacement)
        return;
    bool waiting = false;
    for (Replacement::Path& path : m_replacement->paths)
    {
        if (!path.isFolder->IsStarted())
            path.isFolder = AskWhetherFolder(path.path);
        // One that the disk could not name may be a folder, which the loader asks about again until it can.
        const std::optional<std::optional<bool>> isFolder = path.isFolder->Wait(Clock::now());
        if (isFolder && isFolder->value_or(true))
        {
            Replace(*std::exchange(m_replacement, std::nullopt));
            return;
        }
        waiting |= !isFolder;
    }
    if (!waiting)
        m_replacement.reset(); // nothing in it can be played
}

// The loader finds out again what each path is, and sets aside one that the disk has not answered about yet.
void PlaylistSession::Replace(Replacement replacement)
{
    ClearPlaylist();
    for (const Replacement::Path& path : replacement.paths)
        Add(path.path);
    PlayWhenAdded(replacement.paths.front().path);
}

void PlaylistSession::RemoveCurrentEntry()
{
    const EntryPtr current = m_list.GetCurrentEntry();
    if (!current || !current->IsShown())
        return;
    m_playback.Next();
    Remove({current});
}

int PlaylistSession::MoveRows(const Entries& moving, int distance)
{
    const int moved = m_list.MoveRows(moving, distance);
    m_changesMade |= moved != 0;
    return moved;
}

void PlaylistSession::SortEntries(SortKey key)
{
    m_list.Sort(key);
    m_changesMade = true;
}

void PlaylistSession::MixEntries()
{
    m_list.Mix(m_random);
    m_changesMade = true;
}

void PlaylistSession::RefreshEntryTags(std::wstring_view path)
{
    const Entries entries = m_list.FindAll(path);
    if (entries.empty())
        return;
    const std::optional<EntryTags> tags = FetchEntryTags(m_host, path);
    for (const EntryPtr& entry : entries)
    {
        if (tags)
            m_list.SetTags(*entry, *tags);
        else
            entry->m_awaitsTags = true; // until the reading that is under way has come
    }
    if (!tags)
        m_lengths.Measure(entries);
}

void PlaylistSession::RefreshLengths()
{
    for (const EntryPtr& entry : m_list.GetRows())
        m_list.SetLength(*entry, kUnknownLength);
    m_lengths.Measure(m_list.GetRows());
}

void PlaylistSession::Empty()
{
    AbortAdding();
    m_loader.Take();
    m_places.clear();
    m_missingChecks.clear();
    m_missingUnsaved = false;
    m_folderQuestions.clear();
    m_playlistRead.reset();
    ForgetLastPlaylist();
    m_replacement.reset();
    EndAdding();
    m_list.Clear();
    ++m_listsMade;
    m_playlistPath.clear();
    m_playlistUnread = false;
    m_changesMade = false;
}

void PlaylistSession::Insert(const Entries& entries, const EntryPtr& before)
{
    m_list.Insert(entries, before);
    m_lengths.Measure(entries);
}

// Entries of a path that was set aside may come at any time, also long after the adding has ended.
void PlaylistSession::TakeLoadedEntries()
{
    LoaderThread::Report report = m_loader.Take();
    m_pathsSetAside = report.setAside;
    if (!m_adding && report.arrivals.empty())
        return;
    m_adding = report.progress;
    for (Arrival& arrival : report.arrivals)
        Arrive(std::move(arrival));
    PlayPendingPath();
    if (!m_adding)
    {
        EndAdding();
        SaveCurrentPlaylist();
    }
}

void PlaylistSession::Arrive(Arrival arrival)
{
    if (arrival.opens != kWhereAdded)
        OpenPlace(arrival.place, arrival.opens);
    if (arrival.entries.empty())
        return;
    if (m_list.GetEntries().empty() && m_pendingPlayPath.empty())
        m_playback.Preload(arrival.entries.front()->m_path);
    m_changesMade = true; // the list may have been saved since they were queued
    const auto found = m_places.find(arrival.place);
    if (found == m_places.end())
    {
        Insert(arrival.entries, arrival.place == kWhereAdded ? m_insertBefore : nullptr);
        return;
    }

    Place& place = found->second;
    if (place.reorders != m_list.GetReorderCount() || (place.after && !place.after->IsListed()))
        place.reorders.reset();
    const Entries& listed = m_list.GetEntries();
    const std::size_t position = !place.reorders ? listed.size() : place.after ? place.after->m_position + 1 : 0;
    Insert(arrival.entries, position < listed.size() ? listed[position] : nullptr);
    if (!place.reorders)
        return;

    // The places that stood right after this one's entries so far stand after the new ones.
    const auto standsAfter = [&](const Place& other) {
        return other.key > place.key && !std::equal(place.key.begin(), place.key.end(), other.key.begin(),
                                                    other.key.begin() + std::min(other.key.size(), place.key.size()));
    };
    for (auto& [number, other] : m_places)
    {
        if (number != found->first && other.reorders && other.after == place.after && standsAfter(other))
            other.after = arrival.entries.back();
    }
    place.after = arrival.entries.back();
}

void PlaylistSession::OpenPlace(unsigned within, unsigned number)
{
    Place place{.key = {++m_placesOpened}, .reorders = m_list.GetReorderCount()};
    const Entries& listed = m_list.GetEntries();
    if (const auto parent = m_places.find(within); parent != m_places.end())
    {
        place.after = parent->second.after;
        place.key.insert(place.key.begin(), parent->second.key.begin(), parent->second.key.end());
        if (!parent->second.reorders)
            place.reorders.reset();
    }
    else if (m_insertBefore && m_insertBefore->IsListed())
    {
        place.after = m_insertBefore->m_position > 0 ? listed[m_insertBefore->m_position - 1] : nullptr;
    }
    else if (!listed.empty())
    {
        place.after = listed.back();
    }
    m_places[number] = std::move(place);
}

void PlaylistSession::EndAdding()
{
    m_adding.reset();
    m_insertBefore.reset();
    m_lengths.SetPaused(false);
}

void PlaylistSession::TakeLengths()
{
    for (TrackLengthThread::Result& result : m_lengths.Take())
    {
        if (result.tags)
            m_list.SetTags(*result.entry, std::move(*result.tags));
        if (result.length)
            m_list.SetLength(*result.entry, *result.length);
    }
}

void PlaylistSession::PlayPendingPath()
{
    if (m_pendingPlayPath.empty())
        return;
    // A folder whose listing is late plays when it comes.
    const EntryPtr entry = m_list.Find(m_pendingPlayPath);
    if (!entry && m_list.GetRowCount() == 0 && (m_adding || m_pathsSetAside))
        return;
    m_pendingPlayPath.clear();
    if (entry)
        m_playback.Play(entry);
    else if (m_list.GetRowCount() > 0)
        PlayFromTheStart();
}

void PlaylistSession::PlayFromTheStart()
{
    if (const PlayModes modes = m_playback.GetModes(); modes.random || modes.repeat != RepeatMode::Off)
    {
        m_playback.Next();
        return;
    }
    m_hooks.selectRow(0);
    PlaySelectedEntry(m_list.AtRow(0));
}

// This happens unasked and often, so a failure is reported once rather than every time. What an add has not finished is
// saved with the list, so that a run that ends at any time loses none of it.
void PlaylistSession::SaveCurrentPlaylist()
{
    SaveCurrentPlaylist(GetUnfinishedAdd());
}

void PlaylistSession::SaveCurrentPlaylist(const UnfinishedAdd& unfinished)
{
    const bool failed = !m_currentFile.Save(m_list, unfinished);
    if (!std::exchange(m_currentFileFailing, failed) && failed)
        m_hooks.reportFailedSave(m_currentFile.GetPath());
}

} // namespace ovra
