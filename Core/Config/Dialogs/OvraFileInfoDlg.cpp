#include "Config/Dialogs/OvraFileInfoDlg.h"

#include "Base/Numbers.h"
#include "Config/Dialogs/Genres.h"
#include "Core/OvraCore.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Windows/Controls.h"
#include "Player/TagClient.h"
#include "Resources/DialogIds.h"

#include <windowsx.h>

namespace ovra {
namespace {

constexpr int kYearDigits = 4;

constexpr std::pair<int, std::wstring OvraTagInfo::*> kTextFields[] = {
    {IDC_INFO_TITLE, &OvraTagInfo::title}, {IDC_INFO_ARTIST, &OvraTagInfo::artist},
    {IDC_INFO_ALBUM, &OvraTagInfo::album}, {IDC_INFO_COMMENT, &OvraTagInfo::comment},
    {IDC_INFO_GENRE, &OvraTagInfo::genre},
};

constexpr std::pair<int, int OvraTagInfo::*> kNumberFields[] = {
    {IDC_INFO_YEAR, &OvraTagInfo::year},
    {IDC_INFO_TRACK, &OvraTagInfo::track},
};

constexpr int kEditableFields[] = {IDC_INFO_TITLE, IDC_INFO_ARTIST, IDC_INFO_ALBUM, IDC_INFO_COMMENT,
                                   IDC_INFO_GENRE, IDC_INFO_YEAR,   IDC_INFO_TRACK};

// An edit box breaks its lines only at CR LF; tags use either alone too.
std::wstring WithEditLineEnds(std::wstring text)
{
    ReplaceAll(text, L"\r\n", L"\n");
    ReplaceAll(text, L"\r", L"\n");
    ReplaceAll(text, L"\n", L"\r\n");
    return text;
}

} // namespace

OvraFileInfoDlg::OvraFileInfoDlg(OvraCore& core) : OvraConfigBaseDlg(core, IDD_FILE_INFO) {}

void OvraFileInfoDlg::ShowFile(const std::wstring& name)
{
    Close();
    m_fileName = name;
    m_streamMode = name.find(L"://") != std::wstring::npos;
    SetDialogId(m_streamMode ? IDD_STREAM_INFO : IDD_FILE_INFO);
    Create(false, true);
    SetForegroundWindow(m_hwnd);
}

bool OvraFileInfoDlg::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    for (const int box : {IDC_INFO_TITLE, IDC_INFO_ARTIST, IDC_INFO_ALBUM, IDC_INFO_COMMENT})
        Edit_LimitText(GetItem(box), 0); // none
    Edit_LimitText(GetItem(IDC_INFO_YEAR), kYearDigits);

    if (const HWND genres = GetItem(IDC_INFO_GENRE))
    {
        ComboBox_AddString(genres, L"");
        for (int number = 0; const wchar_t* genre : kGenres)
            ComboBox_SetItemData(genres, ComboBox_AddString(genres, genre), number++);
    }
    FillFields();
    UpdateFieldStates();
    return OvraWindow::OnInitDialog(window, wParam, lParam); // it is no tab page
}

bool OvraFileInfoDlg::OnDestroy(HWND window)
{
    m_tags.Reset();
    m_albumArt.Clear();
    return OvraConfigBaseDlg::OnDestroy(window);
}

// Both templates are filled alike; each lacks some of the controls.
void OvraFileInfoDlg::FillFields()
{
    OvraServerInfo server;
    const bool tagsRead = m_core.ReadTags(m_fileName, m_tags, server);
    SetChecked(IDC_INFO_ENABLE_TAGS, tagsRead);
    m_mayRemoveTags = tagsRead;

    ShowField(IDC_INFO_FILE, m_fileName);
    for (const auto& [id, field] : kTextFields)
        ShowField(id, m_tags.*field);
    for (const auto& [id, field] : kNumberFields)
        ShowField(id, m_tags.*field > 0 ? std::to_wstring(m_tags.*field) : L"");
    ShowField(IDC_INFO_LYRICS, m_tags.lyrics);
    ShowField(IDC_INFO_STREAM_GENRE, m_tags.genre);
    ShowField(IDC_INFO_STATION, server.name);
    ShowField(IDC_INFO_STATION_URL, server.url);

    if (!m_streamMode)
        m_albumArt.Load(m_host, m_fileName, m_tags);
}

void OvraFileInfoDlg::ShowField(int id, std::wstring text)
{
    SetDlgItemTextW(m_hwnd, id, WithEditLineEnds(std::move(text)).c_str());
    m_filledTexts[id] = WindowTextOf(GetItem(id));
}

void OvraFileInfoDlg::ClearFields()
{
    for (const int id : kEditableFields)
        SetDlgItemTextW(m_hwnd, id, L"");
    SetChecked(IDC_INFO_ENABLE_TAGS, false);
}

void OvraFileInfoDlg::UpdateFieldStates()
{
    const bool enabled = m_streamMode || IsChecked(IDC_INFO_ENABLE_TAGS);
    for (const int id : kEditableFields)
        EnableItem(id, enabled);
    EnableItem(IDC_INFO_REMOVE_TAG, enabled);
}

bool OvraFileInfoDlg::OnCommand(HWND window, int id, HWND control, int code)
{
    if (id == IDC_INFO_REMOVE_TAG)
    {
        m_mayRemoveTags = true;
        ClearFields();
        SetFocus(GetItem(IDC_INFO_ENABLE_TAGS)); // the button is about to be disabled
    }
    if (id == IDC_INFO_REMOVE_TAG || id == IDC_INFO_ENABLE_TAGS)
        UpdateFieldStates();
    return OvraConfigBaseDlg::OnCommand(window, id, control, code);
}

bool OvraFileInfoDlg::OnDrawItem(int, const DRAWITEMSTRUCT& item)
{
    m_albumArt.Draw(item);
    return true;
}

std::optional<std::wstring> OvraFileInfoDlg::GetEditedText(int id) const
{
    std::wstring text = WindowTextOf(GetItem(id));
    return text == m_filledTexts.at(id) ? std::nullopt : std::optional{std::move(text)};
}

// A field that was not edited keeps exactly what the file had, whatever its box made of it.
OvraTagInfo OvraFileInfoDlg::ReadFields() const
{
    OvraTagInfo tags;
    for (const auto& [id, field] : kTextFields)
        tags.*field = GetEditedText(id).value_or(m_tags.*field);
    for (const auto& [id, field] : kNumberFields)
    {
        const std::optional<std::wstring> text = GetEditedText(id);
        tags.*field = text ? ParseInt(*text) : m_tags.*field;
    }
    return tags;
}

bool OvraFileInfoDlg::OnOK()
{
    const bool changes = !m_streamMode && (IsChecked(IDC_INFO_ENABLE_TAGS) || m_mayRemoveTags);
    const HWND dialog = m_hwnd;
    if (changes && !WriteTags())
    {
        const std::wstring text =
            L"Unable to write to: \n'" + m_fileName + L"'\n\nPlease ensure that the file is not in use.";
        MessageBoxW(m_hwnd, text.c_str(), L"Unable to write", MB_ICONERROR);
    }

    // While the box was up, another file's dialog may have taken this one's place.
    return m_hwnd != dialog || OvraConfigBaseDlg::OnOK();
}

// The player lets go of the file meanwhile, and then carries on where it was.
bool OvraFileInfoDlg::WriteTags()
{
    PathText file{m_fileName};
    m_host.SendTo(kToEverybody, msg::kReleaseFile, msg::kReleaseFile.value(file));
    const bool written =
        IsChecked(IDC_INFO_ENABLE_TAGS) ? SaveTagInfo(m_fileName.c_str(), ReadFields()) : RemoveTagInfo(m_fileName);
    m_host.SendTo(kToEverybody, msg::kReloadFile, msg::kReloadFile.value(file));

    // The core first, since the plug-ins will ask it for the new tags.
    for (const Identifier receivers : {destination::kCore, destination::kUserComponents})
        m_host.SendTo({receivers}, msg::Notify::kTagsChanged, msg::Notify::kFileName(file));
    return written;
}

} // namespace ovra
