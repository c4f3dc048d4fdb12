// The file-information dialog: a file's tags, to be edited or removed, or what a stream's server says, to be read.
#pragma once

#include "Config/Dialogs/AlbumArtView.h"
#include "Config/OvraConfigBaseDlg.h"

#include <map>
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
    bool OnDestroy(HWND window) override;

private:
    void FillFields();
    void ShowField(int id, std::wstring text);
    void ClearFields();
    void UpdateFieldStates();

    // Nothing when the box still reads as it was filled.
    std::optional<std::wstring> GetEditedText(int id) const;
    OvraTagInfo ReadFields() const;
    bool WriteTags();

    std::wstring m_fileName;
    bool m_streamMode = false;
    bool m_mayRemoveTags = false; // a file whose tags merely could not be read keeps them, short of "Remove Tag"
    OvraTagInfo m_tags;
    std::map<int, std::wstring> m_filledTexts; // by control
    AlbumArtView m_albumArt;
};

} // namespace ovra
