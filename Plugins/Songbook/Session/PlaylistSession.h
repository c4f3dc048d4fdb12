// The playlist in use, with everything around it that needs no window: the file it came from, the two workers that
// fill it, playback, and keeping it between runs. It asks the user nothing. Interface thread only.
#pragma once

#include "Base/BoundedCall.h"
#include "Songbook/Files/PlaylistFiles.h"
#include "Songbook/List/RecentPlaylists.h"
#include "Songbook/Session/CurrentPlaylistFile.h"
#include "Songbook/Session/LoaderThread.h"
#include "Songbook/Session/Playback.h"
#include "Songbook/Session/TrackLengthThread.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>

namespace ovra {

class PlaylistSession
{
public:
    // How long the interface waits for a file of the user's; past that, it is dealt with when it answers.
    static constexpr std::chrono::milliseconds kPatience{250};

    // What only the window can do.
    struct Hooks
    {
        std::function<void(const std::wstring& path)> reportFailedSave;
        // The file has not answered in time: the list is written once it does.
        std::function<void(const std::wstring& path)> reportLateSave;
        // The file was not saved over, as it could not be read, or was changed elsewhere since the list was taken
        // from it.
        std::function<void(const std::wstring& path)> reportNotSavedOver;
        std::function<void(int row)> selectRow;
    };

    PlaylistSession(const HostClient& host, ComponentConfig& config, Hooks hooks);
    PlaylistSession(const PlaylistSession&) = delete;
    PlaylistSession& operator=(const PlaylistSession&) = delete;
    ~PlaylistSession() { StopWorkers(); }

    // How to get a Tick ahead of the timer, when a file is waiting to be played. It is called on any thread.
    void SetTickRequest(std::function<void()> request) { m_requestTick = std::move(request); }

    Playlist& GetList() { return m_list; }
    Playback& GetPlayback() { return m_playback; }
    const RecentPlaylists& GetRecentPlaylists() const { return m_recentPlaylists; }

    // The file that the list was opened from or saved to, if any, and whether it has changed since.
    const std::wstring& GetPlaylistPath() const { return m_playlistPath; }
    // Until its file has answered, which at a start may be late, or when it could not be read, or was changed
    // elsewhere since the list was taken from it: it is then not to be saved over.
    bool IsPlaylistUnread() const { return m_playlistUnread; }
    // Whether the file is still being read, and so may be found unchanged.
    bool IsPlaylistBeingRead() const { return m_playlistUnread && (m_lastPlaylistRead || m_lastPlaylistGone); }
    bool HasChanges() const { return m_changesMade; }
    // Also while a write of the list to its file is out, which may still fail: leaving the list then could lose it.
    bool HasUnwrittenChanges() const { return m_changesMade || IsWriteOut(m_playlistPath); }
    const std::optional<AddingProgress>& GetAddingProgress() const { return m_adding; }
    std::wstring GetTitle() const;

    // Collects the workers' results and moves on from a track that has ended. Called twenty times a second.
    void Tick();

    void RestorePlaylistAtStart();
    void SaveState();

    // Waits for both workers together, two seconds at most, and leaves one that is stuck on a file that never
    // answers. What they finished can still be taken and saved; they report nothing more.
    void StopWorkers() { StopWorkers(OnDemandThread::Clock::now() + OnDemandThread::kPatience); }
    void StopWorkers(OnDemandThread::Clock::time_point deadline);

    // At the close: waits until the deadline for the writes of the list that are still out, a save waiting for the
    // last playlist to be read included, and then for the workers. Answers the files that were not written; their
    // list is kept in our own file, and counts as changed at the next start.
    std::vector<std::wstring> End(OnDemandThread::Clock::time_point deadline);

    // Each of these replaces the list. A playlist that cannot be read leaves it as it is; one that answers after the
    // interface has stopped waiting replaces it then, unless the list has been replaced, or another playlist asked
    // for, meanwhile.
    void ClearPlaylist();
    void LoadPlaylist(const std::wstring& path);
    void OpenCdDrive(std::wstring_view drive);

    // A name that says neither track nor playlist may be a folder, which the disk is asked on another thread. Until
    // one path of the replace is known to be usable, what is added joins it, after it; then the list is replaced
    // once, by all of them in their order, and nothing is done when none can be used.
    void ReplaceAndPlay(const std::wstring& path);

    // The list is written on another thread, and the interface waits for it as long as for any file. False, once
    // reported, when it could not be written. A write that has not answered by then counts as done, and is reported
    // as not done yet; the list is written once the file answers, and if that fails, it is reported and the list
    // counts as changed again. Writes of the list come to their files in the order asked.
    // Writes of one file come to it in the order asked, and one that has not started gives way to a newer one; a
    // write to another file does not wait for them.
    bool SavePlaylist(const std::wstring& path)
    {
        return SavePlaylist(path, BoundedCall<bool>::Clock::now() + kPatience);
    }
    // `tellIfLate` false: the user has been told already that this save is not done yet.
    bool SavePlaylist(const std::wstring& path, BoundedCall<bool>::Clock::time_point deadline, bool tellIfLate = true);
    bool SavePlaylistAs(const std::wstring& path, BoundedCall<bool>::Clock::time_point deadline);
    bool IsSaving() const { return !m_writes.empty(); }
    // Whether a write of the current list to the file is still out.
    bool IsWriteOut(const std::wstring& path) const;

    // While the last playlist is still being read: waits for it until the deadline, and true when it has answered.
    bool WaitForPlaylistRead(BoundedCall<bool>::Clock::time_point deadline);
    // Save then: unless it has answered, the list is saved once the file answers, if it was not changed elsewhere;
    // otherwise that is reported.
    void SaveWhenRead();

    // Queues a file, folder, playlist or address. Until the loader is idle again, entries arrive before the one
    // given to SetInsertionPoint, or else at the end.
    void Add(const std::wstring& path);
    void SetInsertionPoint(EntryPtr before) { m_insertBefore = std::move(before); }
    void AbortAdding(); // what has been found so far still arrives, but is not played

    // Asks the disk on another thread whether the path is a folder, and calls `then` with the answer on this thread
    // once it has come, however late; never, when the list is cleared first.
    void WhenKnownWhetherFolder(const std::wstring& path, std::function<void(bool isFolder)> then);

    // Plays an added path as soon as there are entries: the file itself, or else the list from its start.
    void PlayWhenAdded(std::wstring path);

    void PlaySelectedEntry(const EntryPtr& entry);
    void Paste(const Entries& originals, const EntryPtr& before);
    void Remove(const Entries& entries);
    void RemoveCurrentEntry();

    // Removes the addresses at once, and each file once the disk has answered that it is missing, however late; one
    // whose answer has not come stays. Nothing here waits for the disk.
    void RemoveMissingFiles(const Entries& entries);
    int MoveRows(const Entries& moving, int distance);
    void SortEntries(SortKey key);
    void MixEntries();
    void RefreshEntryTags(std::wstring_view path);
    void RefreshLengths();

private:
    // Where the entries of a path that was set aside go: after `after` (at the front for none), unless the list has
    // been put in another order since, and then at the end.
    struct Place
    {
        EntryPtr after;
        std::vector<unsigned> key;             // places opened within it, and after it, have greater keys
        std::optional<std::uint64_t> reorders; // of the list when it was opened; none once it is at the end
    };

    struct PlaylistRead
    {
        std::wstring path;
        BoundedCall<PlaylistReading> call;
        std::function<void(const std::optional<Entries>& entries, bool late)> then;
        // A read that the disk answered with an error that says nothing of the file is asked again at `due`, after a
        // pause that doubles each time; otherwise the error is the answer.
        bool readsAgain = false;
        std::optional<BoundedCall<bool>::Clock::time_point> due{};
        BoundedCall<bool>::Clock::duration pause{};
    };

    // A replace whose paths the disk has still to name.
    struct Replacement
    {
        struct Path
        {
            std::wstring path;
            std::optional<BoundedCall<std::optional<bool>>> isFolder; // none when its name says that it can be used
        };
        std::vector<Path> paths;
    };

    void Empty();
    void JoinReplacement(const std::wstring& path);
    void TakeReplacementAnswers();
    void Replace(Replacement replacement);
    void Insert(const Entries& entries, const EntryPtr& before = nullptr);
    void Arrive(Arrival arrival);
    void OpenPlace(unsigned within, unsigned place);
    void TakeLoadedEntries();
    void EndAdding();
    void TakeLengths();
    void TakeMissingFiles();
    void TakeFolderAnswers();
    void ReplaceLate(const Entries& replaced, const Entries& entries);
    void TakeLastPlaylistLate();
    void TakeLastPlaylistRead(BoundedCall<bool>::Clock::time_point deadline);
    void ForgetLastPlaylist();
    void TakeLastPlaylist(const std::optional<Entries>& entries);
    void AskWhetherLastPlaylistGone();
    void TakeLastPlaylistGone(BoundedCall<bool>::Clock::time_point deadline);
    void SaveIfRead();
    void SetSaved(const std::wstring& path);
    void StartWrites();
    std::optional<bool> WaitForWrite(unsigned number, BoundedCall<bool>::Clock::time_point deadline);
    bool EndWrite(unsigned number, bool written, bool report);
    void TakeWrites();
    void ReadPlaylist(const std::wstring& path, std::function<void(const std::optional<Entries>&, bool late)> then);
    void TakePlaylistRead(std::optional<PlaylistRead>& playlistRead, BoundedCall<bool>::Clock::time_point deadline,
                          bool late);
    void PlayPendingPath();
    void PlayFromTheStart();
    void SaveCurrentPlaylist();
    void SaveCurrentPlaylist(const UnfinishedAdd& unfinished);
    UnfinishedAdd GetUnfinishedAdd() const;
    void ResumeUnfinishedAdd();

    const HostClient m_host;
    ComponentConfig& m_config;
    const Hooks m_hooks;
    std::function<void()> m_requestTick;

    std::mt19937 m_random{std::random_device{}()};
    Playlist m_list;
    Playback m_playback{m_host, m_config, m_list, m_random};

    std::wstring m_playlistPath;
    bool m_playlistUnread = false;
    std::optional<PlaylistRead> m_lastPlaylistRead; // out, for the start
    static constexpr std::chrono::seconds kFirstRetryPause{1};
    static constexpr std::chrono::seconds kLongestRetryPause{30};
    std::optional<BoundedCall<bool>::Clock::time_point> m_lastPlaylistRetry; // of one that could not be read
    BoundedCall<bool>::Clock::duration m_lastPlaylistPause = kFirstRetryPause;
    std::vector<std::wstring> m_lastPlaylistCopy; // the paths of the copy kept from the last run, until it answers
    std::optional<BoundedCall<bool>> m_lastPlaylistGone; // whether a file that could not be read is not there at all
    bool m_saveWhenRead = false;
    unsigned m_listsMade = 0; // each replace of the whole list makes a new one
    struct PlaylistWrite
    {
        std::wstring path;
        std::shared_ptr<const std::string> contents;
        unsigned list;
        unsigned number;                       // in the order asked
        std::optional<BoundedCall<bool>> call; // none, or not started, until it is asked
    };
    std::vector<PlaylistWrite> m_writes; // in the order asked; of each file only the first is out
    unsigned m_writesMade = 0;
    bool m_ending = false;
    bool m_toldSaveWhenRead = false; // that the save waiting for the read is not done yet
    bool m_changesMade = false;
    RecentPlaylists m_recentPlaylists;
    CurrentPlaylistFile m_currentFile;
    bool m_currentFileFailing = false; // the user has been told

    std::optional<AddingProgress> m_adding;
    EntryPtr m_insertBefore;
    std::map<unsigned, Place> m_places;
    struct MissingFileCheck;
    std::vector<std::shared_ptr<MissingFileCheck>> m_missingChecks;
    unsigned m_missingChecksMade = 0;
    bool m_missingUnsaved = false; // removed by a check, and not yet written
    struct FolderQuestion
    {
        std::wstring path;
        BoundedCall<std::optional<bool>> call;
        std::function<void(bool isFolder)> then;
        // Once the disk could not tell: when to ask again, and the pause before that, doubling with each error.
        std::chrono::steady_clock::time_point due{};
        std::chrono::steady_clock::duration pause{};
    };
    std::vector<FolderQuestion> m_folderQuestions;
    std::optional<PlaylistRead> m_playlistRead; // the playlist last asked for, until it has answered
    std::optional<Replacement> m_replacement;
    unsigned m_placesOpened = 0;
    std::wstring m_pendingPlayPath;
    bool m_pathsSetAside = false; // by the loader, as it last said
    LoaderThread m_loader{m_host};
    TrackLengthThread m_lengths{m_host};
};

} // namespace ovra
