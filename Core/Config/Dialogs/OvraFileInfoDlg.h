// The file-information dialog: a file's tags, to be edited or removed, or what a stream's server says, to be read.
// While a file's tags are still being read, or written by an earlier change, it says so and offers nothing to save, and
// it fills in once they come; a change that the file has not answered in time keeps the dialog waiting for it.
#pragma once

#include "Base/AskAgain.h"
#include "Config/Dialogs/AlbumArtView.h"
#include "Config/OvraConfigBaseDlg.h"
#include "Player/TagClient.h"

#include <map>
#include <memory>
#include <optional>

namespace ovra {

class OvraFileInfoDlg final : public OvraConfigBaseDlg
{
public:
    explicit OvraFileInfoDlg(OvraCore& core);

    // Opens the dialog for a file or an address, in place of whatever it was showing.
    void ShowFile(const std::wstring& name);

    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(HWND window, int id, HWND control, int code) override;
    bool OnDrawItem(int id, const DRAWITEMSTRUCT& item) override;
    bool OnOK() override;
    bool OnTimer(UINT_PTR id) override;
    bool OnDestroy(HWND window) override;

private:
    void FillFields();
    void ShowBusy(const wchar_t* text);
    void ShowPending();
    void ShowField(int id, std::wstring text);
    void ClearFields();
    void UpdateFieldStates();

    // Nothing when the box still reads as it was filled.
    std::optional<std::wstring> GetEditedText(int id) const;
    OvraTagInfo ReadFields() const;
    void WriteTags();
    void EndChange(TagChange::State state);

    std::wstring m_fileName;
    bool m_streamMode = false;
    bool m_mayRemoveTags = false; // a file whose tags merely could not be read keeps them, short of "Remove Tag"
    bool m_tagsPending = false;   // the file is still being read or written: nothing is shown as its tags, nor saved
    AskAgain m_asking;            // while the tags are not known yet
    std::shared_ptr<TagChange> m_change; // one that has not answered in time
    std::wstring m_enableText;           // of the check box, which tells what the dialog waits for
    RECT m_enableRect{};                 // the check box's place, in the dialog's client area
    OvraTagInfo m_tags;
    std::map<int, std::wstring> m_filledTexts; // by control
    AlbumArtView m_albumArt;
};

} // namespace ovra
