/*
 * Turns command numbers from menus, keys and the list box into work on the playlist, and puts up
 * the questions and file dialogs this needs. Run finds the method for a number; the method takes
 * the selection or caret entry from the view and hands the change to the session, whose list the
 * view then shows. New, open and recent go through ConfirmSaveChanges first, and false from it
 * leaves the list as it is. Message boxes and file dialogs run inside WithBoxUp, so that the hook
 * knows when one is on screen.
 */
#include "Songbook/Window/PlaylistCommands.h"

#include "Base/File.h"
#include "Base/Path.h"
#include "Framework/FileKinds.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Windows/Explorer.h"
#include "Songbook/Files/Disk.h"
#include "Songbook/Files/PlaylistFiles.h"
#include "Songbook/Resource.h"
#include "Songbook/Session/TrackQueries.h"
#include "Songbook/Window/FileDialogs.h"

#include <algorithm>

namespace ovra {
namespace {

// Unless the disk answers that it is not there; nothing when it has not answered in time.
std::optional<bool> MayExist(const std::wstring& path, BoundedCall<bool>::Clock::time_point deadline)
{
    // The lambda holds its own copy of the path, so it refers to nothing in this frame if the disk
    // answers after the deadline. Any answer but Missing counts as existing, which makes SaveAs
    // ask again rather than write over something.
    return CallBounded(
        L"exists", path, [path] { return FilePresenceOnDisk(path) != FilePresence::Missing; }, deadline);
}

} // namespace

PlaylistCommands::PlaylistCommands(const OvraWindow& window, PlaylistSession& session, ListView& view)
    : m_window(window), m_session(session), m_view(view), m_addUrlDialog(window.GetHost().GetCore(), session)
{}

// Returns what the modal returns. The hook hears false from a destructor, so it is told even when
// the modal throws, and only after the result has been made.
template <class Modal>
auto PlaylistCommands::WithBoxUp(Modal modal) const
{
    struct Up
    {
        // This is m_boxHook itself, not a copy: a hook replaced while a box is up would get the
        // false without its true.
        const std::function<void(bool)>& hook;
        explicit Up(const std::function<void(bool)>& boxHook) : hook(boxHook)
        {
            if (hook)
                hook(true);
        }
        ~Up()
        {
            if (hook)
                hook(false);
        }
        // A copy would send a second false for the same box and upset a hook that counts, as
        // PlaylistWindow's does.
        Up(const Up&) = delete;
        Up& operator=(const Up&) = delete;
    };
    const Up up{m_boxHook};
    return modal();
}

bool PlaylistCommands::Run(int command)
{
    using Self = PlaylistCommands&;
    // The lambdas capture nothing, so they convert to plain function pointers and the table can be
    // constexpr; the object comes in as the argument. Being written inside a member, they may call
    // private methods.
    static constexpr std::pair<int, void (*)(Self)> kCommands[] = {
        {ID_NEW_PLAYLIST, [](Self self) { self.ClearPlaylist(); }},
        {ID_LOAD_PLAYLIST, [](Self self) { self.OpenPlaylistDialog(); }},
        {ID_SAVE_PLAYLIST, [](Self self) { self.Save(); }},
        {ID_SAVE_PLAYLIST_AS, [](Self self) { self.SaveAs(); }},

        {ID_SONG_INFO, [](Self self) { self.ShowEntryInfo(); }},
        {ID_OPEN_FOLDER, [](Self self) { self.OpenContainingFolder(); }},
        {ID_SCROLL_TO_CURRENT, [](Self self) { self.m_view.ScrollToCurrent(); }},
        {ID_CUT, [](Self self) { self.CutSelection(); }},
        {ID_COPY, [](Self self) { self.CopySelection(); }},
        {ID_PASTE, [](Self self) { self.PasteEntries(); }},
        {ID_REMOVE, [](Self self) { self.RemoveSelected(); }},
        {ID_SELECT_ALL, [](Self self) { self.m_view.SelectAll(); }},
        {ID_SORT_TITLE, [](Self self) { self.m_session.SortEntries(SortKey::Title); }},
        {ID_SORT_FILE_NAME, [](Self self) { self.m_session.SortEntries(SortKey::FileName); }},
        {ID_SORT_PATH, [](Self self) { self.m_session.SortEntries(SortKey::Path); }},
        {ID_SORT_LENGTH, [](Self self) { self.m_session.SortEntries(SortKey::Length); }},
        {ID_MIX, [](Self self) { self.m_session.MixEntries(); }},

        {ID_SHOW_ITEM_NUMBERS, [](Self self) { self.m_view.ShowItemNumbers(!self.m_view.ShowsItemNumbers()); }},
        {ID_REFRESH_TIMES, [](Self self) { self.m_session.RefreshLengths(); }},

        {ID_ADD_FILES, [](Self self) { self.AddFilesDialog(false); }},
        {ID_ADD_DIRECTORY, [](Self self) { self.AddFolderDialog(self.m_window.GetHwnd()); }},
        {ID_ADD_URL, [](Self self) { self.m_addUrlDialog.Open(self.m_window); }},

        {ID_REMOVE_SELECTED, [](Self self) { self.RemoveSelected(); }},
        {ID_REMOVE_UNSELECTED, [](Self self) { self.RemoveUnselected(); }},
        {ID_REMOVE_ALL, [](Self self) { self.m_session.ClearPlaylist(); }},
        {ID_REMOVE_DEAD, [](Self self) { self.RemoveMissingFiles(); }},

        {ID_PREVIOUS, [](Self self) { self.m_session.GetPlayback().Previous(); }},
        {ID_PLAY, [](Self self) { self.m_window.GetHost().Send(msg::kPlay); }},
        {ID_PAUSE, [](Self self) { self.m_window.GetHost().Send(msg::kPause); }},
        {ID_STOP, [](Self self) { self.m_window.GetHost().Send(msg::kStop); }},
        {ID_NEXT, [](Self self) { self.m_session.GetPlayback().Next(); }},
        {ID_RANDOM_FILE, [](Self self) { self.m_session.GetPlayback().PlayRandomEntry(); }},
        {ID_PLAY_SELECTED, [](Self self) { self.PlaySelectedEntry(); }},
    };

    // Numbers outside the table may still be a recent playlist: ID_FIRST_RECENT + 2 gives slot 2,
    // while a number below ID_FIRST_RECENT gives a negative slot and is turned down.
    const auto found = std::ranges::find(kCommands, command, [](const auto& entry) { return entry.first; });
    if (found != std::end(kCommands))
        found->second(*this);
    else if (const int slot = command - ID_FIRST_RECENT; slot >= 0 && slot < RecentPlaylists::kCount)
        LoadRecentPlaylist(slot);
    else
        return false;
    // True says only that the number was known, even when the user cancelled or a save failed.
    return true;
}

bool PlaylistCommands::ConfirmSaveChanges()
{
    // A list without a path is not asked about, even with unwritten changes.
    if (!m_session.HasUnwrittenChanges() || m_session.GetPlaylistPath().empty())
        return true;
    const std::wstring question = L"Save changes to " + std::wstring{FileNameOf(m_session.GetPlaylistPath())} + L"?";
    const int answer = WithBoxUp([&] {
        return MessageBoxW(m_window.GetHwnd(), question.c_str(), L"Save changes?", MB_YESNOCANCEL | MB_ICONWARNING);
    });
    // Yes lets the caller go on only if the save succeeds, No lets it go on without one, and
    // Cancel, like closing the box, stops it.
    return answer == IDYES ? SaveBeforeLeaving() : answer == IDNO;
}

// Asks first, unlike the session's method of the same name, which ID_REMOVE_ALL reaches directly.
bool PlaylistCommands::ClearPlaylist()
{
    if (!ConfirmSaveChanges())
        return false;
    m_session.ClearPlaylist();
    return true;
}

void PlaylistCommands::AddFilesDialog(bool replace)
{
    const auto paths = WithBoxUp(
        [&] { return ChooseAudioFiles(m_window.GetHwnd(), FetchFormats(m_window.GetHost()), m_browseFolder); });
    // The question comes after the file dialog, so backing out of the dialog neither asks anything
    // nor clears the list.
    if (paths.empty() || (replace && !ClearPlaylist()))
        return;
    for (const std::wstring& path : paths)
        m_session.Add(path);
    if (replace)
        m_session.PlayWhenAdded(paths.front());
}

void PlaylistCommands::AddFolderDialog(HWND owner)
{
    if (const std::wstring folder = WithBoxUp([&] { return ChooseFolder(owner, m_browseFolder); }); !folder.empty())
        m_session.Add(folder);
}

// A file that has not answered yet may hold more than the list, so it is saved over only once it is known not to.
bool PlaylistCommands::Save()
{
    const std::wstring path = m_session.GetPlaylistPath();
    if (!IsWritablePlaylist(path))
        return SaveAs();
    // True here means that the save is arranged, not that the file is written.
    if (m_session.IsPlaylistBeingRead())
    {
        m_session.SaveWhenRead();
        return true;
    }
    return m_session.IsPlaylistUnread() ? SaveAs() : m_session.SavePlaylist(path);
}

// The list is about to go, so it cannot wait for its file to answer, and it stays while its write is out, which could
// still fail.
bool PlaylistCommands::SaveBeforeLeaving()
{
    const std::wstring path = m_session.GetPlaylistPath();
    // One deadline covers both the read and the write, so together they wait for kPatience at
    // most, not twice that.
    const auto deadline = BoundedCall<bool>::Clock::now() + PlaylistSession::kPatience;
    if (IsWritablePlaylist(path) && m_session.WaitForPlaylistRead(deadline) && !m_session.IsPlaylistUnread())
        return m_session.SavePlaylist(path, deadline) && !m_session.IsWriteOut(path);
    // Also reached when the read has not finished by the deadline; cancelling the dialog then
    // returns false and keeps the list.
    return SaveAs();
}

bool PlaylistCommands::SaveAs()
{
    // The deadline is set after this dialog closes, so the time the user spends choosing does not
    // count against the disk.
    std::wstring path = WithBoxUp([&] { return ChoosePlaylistToSave(m_window.GetHwnd()); });
    if (path.empty())
        return false;

    // Under the name of another format the list would read back empty.
    const auto deadline = BoundedCall<bool>::Clock::now() + PlaylistSession::kPatience;
    if (!IsWritablePlaylist(path))
    {
        // The ending is added, not exchanged: if songs.doc is not writable as a playlist, it
        // becomes songs.doc.m3u8. The dialog was never shown that name, hence the check for an
        // existing file.
        path += L".m3u8";
        const std::optional<bool> exists = MayExist(path, deadline);
        // No answer is neither yes nor no, so nothing is written and the caller gets false.
        if (!exists)
        {
            const std::wstring text = L"The folder of the file:\n'" + path +
                                      L"'\n\nhas not answered yet, so the playlist is not saved. Save it again once "
                                      L"the folder answers.";
            WithBoxUp([&] { return MessageBoxW(m_window.GetHwnd(), text.c_str(), L"Not saved yet", MB_ICONWARNING); });
            return false;
        }
        if (*exists)
            return SaveAs(); // the user has not agreed to replace that one
    }
    return m_session.SavePlaylistAs(path, deadline);
}

void PlaylistCommands::OpenPlaylistDialog()
{
    if (!ConfirmSaveChanges())
        return;
    // The session takes no choice, an empty path, as nothing to open.
    m_session.LoadPlaylist(WithBoxUp([&] { return ChoosePlaylistToOpen(m_window.GetHwnd()); }));
}

void PlaylistCommands::LoadRecentPlaylist(int slot)
{
    // The slot must lie within 0 and kCount - 1, which Run has checked.
    const std::wstring path = m_session.GetRecentPlaylists()[slot]; // saving may move the slots
    if (ConfirmSaveChanges())
        m_session.LoadPlaylist(path);
}

void PlaylistCommands::CopySelection()
{
    // Copies stay as they are when the originals are later changed or removed. They replace the
    // earlier ones, so copying an empty selection leaves nothing to paste.
    m_clipEntries = CopyOf(m_view.GetSelection());
}

void PlaylistCommands::CutSelection()
{
    // Copying must come first, since removal empties the selection it reads.
    CopySelection();
    RemoveSelected();
}

// Right after the last selected entry, even when a search hides the one that follows.
void PlaylistCommands::PasteEntries()
{
    const Entries& selection = m_view.GetSelection();
    const Entries& entries = m_session.GetList().GetEntries();
    // m_position counts in the whole list, not in the rows shown. If the last selected entry is at
    // 4, the position is 5; in a list of five that is past the end, and null is passed to mean the
    // end.
    const std::size_t position = selection.empty() ? entries.size() : selection.back()->m_position + 1;
    m_session.Paste(m_clipEntries, position < entries.size() ? entries[position] : nullptr);
}

void PlaylistCommands::RemoveSelected()
{
    // The selection is copied because the view renews its own as rows go, and GetSelection returns
    // a reference to that one.
    m_session.Remove(Entries{m_view.GetSelection()});
}

void PlaylistCommands::RemoveUnselected()
{
    const Playlist& list = m_session.GetList();
    Entries unselected;
    // Both ranges must be in row order for this to work. Rows 0 to 4 with 1 and 3 selected leave
    // 0, 2 and 4.
    std::ranges::set_difference(list.GetRows(), m_view.GetSelection(), std::back_inserter(unselected), {},
                                &PlaylistEntry::m_row, &PlaylistEntry::m_row);
    // Only shown rows are gathered, so entries hidden by a search stay: with 4 of 10 shown and
    // none selected, those 4 are removed. Only when the result covers the whole list is it cleared
    // outright.
    if (unselected.size() == list.GetEntries().size())
        m_session.ClearPlaylist();
    else
        m_session.Remove(unselected);
}

void PlaylistCommands::RemoveMissingFiles()
{
    // Here too only the rows shown are looked at, not those a search hides.
    m_session.RemoveMissingFiles(m_session.GetList().GetRows());
}

void PlaylistCommands::PlaySelectedEntry()
{
    // Goes by the caret, not the selection, so one entry is played however many are selected.
    if (const EntryPtr entry = m_view.GetCaretEntry())
        m_session.PlaySelectedEntry(entry);
}

void PlaylistCommands::ShowEntryInfo() const
{
    if (const EntryPtr entry = m_view.GetCaretEntry())
        m_window.GetHost().Tell(msg::kShowFileInfo, entry->m_path);
}

void PlaylistCommands::OpenContainingFolder() const
{
    // A stream has no folder to show, so it is passed over.
    if (const EntryPtr entry = m_view.GetCaretEntry(); entry && !IsStream(entry->m_path))
        SelectInExplorer(nullptr, entry->m_path, ExplorerView::FolderAndTree);
}

} // namespace ovra
