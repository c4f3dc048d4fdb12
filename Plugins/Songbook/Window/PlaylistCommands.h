// What the user can do to the playlist from menus and keys, with the questions and dialogs that go with it.
#pragma once

#include "Songbook/Window/AddURLDlg.h"
#include "Songbook/Window/ListView.h"

#include <functional>

namespace ovra {

class PlaylistCommands
{
public:
    PlaylistCommands(const OvraWindow& window, PlaylistSession& session, ListView& view);

    // Called with true as a question or file dialog of these comes up, and with false once it has closed: what the
    // window has to tell meanwhile waits, rather than stack a box on it.
    void SetBoxHook(std::function<void(bool up)> hook) { m_boxHook = std::move(hook); }

    // False for a number that is none of these commands.
    bool Run(int command);

    // False when whatever asked is to be abandoned: the user cancelled, or the save failed.
    bool ConfirmSaveChanges();
    bool ClearPlaylist();

    // With `replace`, the chosen files become the list and the first is played.
    void AddFilesDialog(bool replace);
    void AddFolderDialog(HWND owner);

    bool HasCopies() const { return !m_clipEntries.empty(); }

    // Where the two add dialogs start.
    const std::wstring& GetBrowseFolder() const { return m_browseFolder; }
    void SetBrowseFolder(std::wstring folder) { m_browseFolder = std::move(folder); }

private:
    bool Save();
    bool SaveBeforeLeaving();
    bool SaveAs();
    void OpenPlaylistDialog();
    void LoadRecentPlaylist(int slot);

    void CopySelection();
    void CutSelection();
    void PasteEntries();
    void RemoveSelected();
    void RemoveUnselected();
    void RemoveMissingFiles();

    template <class Modal>
    auto WithBoxUp(Modal modal) const;

    void PlaySelectedEntry();
    void ShowEntryInfo() const;
    void OpenContainingFolder() const;

    const OvraWindow& m_window;
    PlaylistSession& m_session;
    ListView& m_view;
    AddURLDlg m_addUrlDialog;
    Entries m_clipEntries; // copies, in no list
    std::wstring m_browseFolder;
    std::function<void(bool up)> m_boxHook;
};

} // namespace ovra
