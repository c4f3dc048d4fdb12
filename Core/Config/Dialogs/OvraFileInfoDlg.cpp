#include "Config/Dialogs/OvraFileInfoDlg.h"

#include "Base/Numbers.h"
#include "Config/Dialogs/Genres.h"
#include "Core/OvraCore.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Windows/Controls.h"
#include "Player/FileReaders.h"
#include "Resources/DialogIds.h"

#include <windowsx.h>

namespace ovra {
namespace {

constexpr int kYearDigits = 4;

// While the dialog waits for its file, it looks again this often: at a write that is out, and at whether the file's
// volume has answered. The file itself is asked about again after a growing pause (Base/AskAgain.h).
constexpr UINT_PTR kWaitTimer = 0x0F11;
constexpr UINT kWaitMs = 100;
// While the album art is still being searched for, the dialog asks again this often.
constexpr UINT_PTR kAlbumArtTimer = 0x0F12;
constexpr UINT kAlbumArtMs = 500;

constexpr wchar_t kReadingText[] = L"Reading the tags...";
constexpr wchar_t kUnreadableText[] = L"The tags could not be read yet.";
constexpr wchar_t kWritingText[] = L"Writing the tags...";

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
    if (const HWND box = GetItem(IDC_INFO_ENABLE_TAGS))
    {
        m_enableText = WindowTextOf(box);
        GetWindowRect(box, &m_enableRect);
        MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&m_enableRect), 2);
    }
    FillFields();
    UpdateFieldStates();
    return OvraWindow::OnInitDialog(window, wParam, lParam); // it is no tab page
}

bool OvraFileInfoDlg::OnDestroy(HWND window)
{
    // A change that is still out is ended by the core once the file answers: the player has let the file go for it.
    if (m_change)
        m_core.GetTagChanges().Keep(m_fileName, std::move(m_change));
    m_tags.Reset();
    m_albumArt.Clear();
    return OvraConfigBaseDlg::OnDestroy(window);
}

// Both templates are filled alike; each lacks some of the controls.
void OvraFileInfoDlg::FillFields()
{
    OvraServerInfo server;
    // A change that an earlier dialog began is still out: what is known of the file is what it is about to replace.
    const bool beingWritten = m_core.GetTagChanges().IsOut(m_fileName);
    const unsigned volumeAnswers = CountAnswersOfVolume(m_fileName);
    const bool tagsRead = !beingWritten && m_core.ReadTags(m_fileName, m_tags, server, &m_tagsPending);
    m_asking = {};
    if (m_tagsPending)
        m_asking.PutOff(volumeAnswers, std::chrono::steady_clock::now());
    m_tagsPending = m_tagsPending || beingWritten;
    SetChecked(IDC_INFO_ENABLE_TAGS, tagsRead && !m_tagsPending);
    m_mayRemoveTags = tagsRead && !m_tagsPending;
    ShowField(IDC_INFO_FILE, m_fileName);
    if (m_tagsPending)
    {
        // Nothing is shown as the file's tags that may not be, so nothing of that kind can be saved over them.
        m_tags.Reset();
        m_tags.path = m_fileName;
        server = {};
        ShowPending();
        SetTimer(kWaitTimer, kWaitMs);
    }
    else
    {
        ShowBusy(nullptr);
    }

    for (const auto& [id, field] : kTextFields)
        ShowField(id, m_tags.*field);
    for (const auto& [id, field] : kNumberFields)
        ShowField(id, m_tags.*field > 0 ? std::to_wstring(m_tags.*field) : L"");
    ShowField(IDC_INFO_LYRICS, m_tags.lyrics);
    ShowField(IDC_INFO_STREAM_GENRE, m_tags.genre);
    ShowField(IDC_INFO_STATION, server.name);
    ShowField(IDC_INFO_STATION_URL, server.url);

    if (!m_streamMode && !m_tagsPending && m_albumArt.Load(m_host, m_fileName, m_tags))
        SetTimer(kAlbumArtTimer, kAlbumArtMs);
}

// The check box tells what the dialog waits for, across the width of the fields; its own text comes back after.
void OvraFileInfoDlg::ShowBusy(const wchar_t* text)
{
    const HWND box = GetItem(IDC_INFO_ENABLE_TAGS);
    RECT field{};
    if (!box || !GetWindowRect(GetItem(IDC_INFO_TITLE), &field))
        return;
    if (const wchar_t* shown = text ? text : m_enableText.c_str(); WindowTextOf(box) != shown)
        SetWindowTextW(box, shown);
    const int width = text ? field.right - field.left : m_enableRect.right - m_enableRect.left;
    SetWindowPos(box, nullptr, 0, 0, width, m_enableRect.bottom - m_enableRect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A reading that could not read the file is tried again, as the file may answer later, and is said to have failed
// meanwhile. A change still being written comes first: what the file holds is about to be replaced.
void OvraFileInfoDlg::ShowPending()
{
    if (m_core.GetTagChanges().IsOut(m_fileName))
        ShowBusy(kWritingText);
    else
        ShowBusy(HasTagReadingFailed(m_fileName) ? kUnreadableText : kReadingText);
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
    const bool waiting = m_tagsPending || m_change;
    const bool enabled = m_streamMode || (!waiting && IsChecked(IDC_INFO_ENABLE_TAGS));
    for (const int id : kEditableFields)
        EnableItem(id, enabled);
    EnableItem(IDC_INFO_REMOVE_TAG, enabled);
    if (!m_streamMode)
    {
        EnableItem(IDC_INFO_ENABLE_TAGS, !waiting);
        EnableItem(IDOK, !waiting);
    }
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
    if (m_change)
        return true; // the dialog waits for the file's answer
    const bool changes = !m_streamMode && !m_tagsPending && (IsChecked(IDC_INFO_ENABLE_TAGS) || m_mayRemoveTags);
    const HWND dialog = m_hwnd;
    if (changes)
        WriteTags();

    // While a box was up, another file's dialog may have taken this one's place.
    return m_hwnd != dialog || m_change || OvraConfigBaseDlg::OnOK();
}

bool OvraFileInfoDlg::OnTimer(UINT_PTR id)
{
    if (id == kAlbumArtTimer)
    {
        if (!m_albumArt.Load(m_host, m_fileName, m_tags))
        {
            KillTimer(kAlbumArtTimer);
            InvalidateRect(GetItem(IDC_INFO_PICTURE), nullptr, TRUE);
        }
        return true;
    }
    if (id != kWaitTimer)
        return OvraConfigBaseDlg::OnTimer(id);
    if (m_change)
    {
        if (const TagChange::State state = m_change->WaitUntil({}); state != TagChange::State::Running)
        {
            const HWND dialog = m_hwnd;
            EndChange(state);
            if (m_hwnd == dialog)
                OvraConfigBaseDlg::OnOK();
        }
        return true;
    }

    if (m_core.GetTagChanges().IsOut(m_fileName))
    {
        // The file is read as soon as the write has ended.
        m_asking = {};
        ShowPending();
        return true;
    }
    // A reading that lands moves the count, and is then taken from memory; one that could not read the file is tried
    // again only once the pause is over, as each try may wait for the disk.
    const unsigned volumeAnswers = CountAnswersOfVolume(m_fileName);
    const auto now = std::chrono::steady_clock::now();
    bool pending = true;
    if (m_asking.IsDue(volumeAnswers, now, HasTagReadingFailed(m_fileName)))
    {
        OvraTagInfo tags;
        OvraServerInfo server;
        m_core.ReadTags(m_fileName, tags, server, &pending);
        if (pending)
            m_asking.PutOff(volumeAnswers, now);
    }
    if (!pending)
    {
        KillTimer(kWaitTimer);
        FillFields();
        UpdateFieldStates();
    }
    else
    {
        ShowPending();
    }
    return true;
}

// The player lets go of the file meanwhile, and then carries on where it was. The file is waited for as long as for a
// reading; one that has not answered by then keeps the dialog waiting, and the rest follows once it answers.
void OvraFileInfoDlg::WriteTags()
{
    PathText file{m_fileName};
    m_host.SendTo(kToEverybody, msg::kReleaseFile, msg::kReleaseFile.value(file));
    std::optional<OvraTagInfo> record;
    if (IsChecked(IDC_INFO_ENABLE_TAGS))
        record = ReadFields();
    std::shared_ptr<TagChange> change = TagChange::Start(m_fileName, std::move(record));
    const TagChange::State state = change->WaitUntil(std::chrono::steady_clock::now() + kInterfacePatience);
    if (state != TagChange::State::Running)
    {
        EndChange(state);
        return;
    }

    m_change = std::move(change);
    ShowBusy(kWritingText);
    UpdateFieldStates();
    const HWND dialog = m_hwnd;
    const std::wstring text = L"The file:\n'" + m_fileName +
                              L"'\n\nhas not answered yet, so its tags are not written yet. This window stays open "
                              L"until it answers.";
    MessageBoxW(m_hwnd, text.c_str(), L"Not written yet", MB_ICONWARNING);
    if (m_hwnd == dialog && m_change)
        SetTimer(kWaitTimer, kWaitMs);
}

void OvraFileInfoDlg::EndChange(TagChange::State state)
{
    KillTimer(kWaitTimer);
    m_change.reset();
    EndTagChange(m_host, m_fileName, state, m_hwnd);
}

} // namespace ovra
