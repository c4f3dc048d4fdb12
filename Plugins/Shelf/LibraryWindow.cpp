/*
 * Turns what the user and the stored library offer into requests for the scanner, and shows what
 * comes back. Init, drops and the default folders only queue paths; a repeating timer then moves
 * the finds into the list, so no disk question about an entry is asked here. Drawing a row also
 * queues a new check of its file, whose result reaches the screen through the same timer. Opening
 * an entry and seeking go out as messages to the host.
 */
#include "Shelf/LibraryWindow.h"

#include "Framework/Messages/CoreMessages.h"
#include "Framework/Messages/PlayerMessages.h"
#include "Framework/Messages/PlaylistMessages.h"
#include "Framework/Windows/Controls.h"
#include "Framework/Windows/Geometry.h"
#include "Shelf/Resource.h"

#include <commctrl.h>
#include <shlobj.h>
#include <windowsx.h>

#include <algorithm>

namespace ovra {
namespace {

using Kind = LibraryRequest::Kind;

constexpr UINT_PTR kFlushTimer = 1;
// With 500 rows a tick and 50 ms between ticks, 1,200 finds need three ticks to appear.
constexpr UINT kFlushMs = 50;
constexpr std::size_t kRowsPerFlush = 500; // few enough to keep the window lively
constexpr UINT_PTR kDefaultEntriesTimer = 2;
constexpr std::chrono::seconds kCheckInterval{2};
// As the answer to WM_VKEYTOITEM, -1 tells the list box to handle the key as usual.
constexpr LRESULT kListBoxDefaultAction = -1;

} // namespace

LibraryWindow::LibraryWindow(BaseComponent& owner)
    : ComponentDialog(owner), m_file(m_host.Ask(msg::kGetUserSettingsDir).View())
{}

LibraryWindow::~LibraryWindow()
{
    // The threads are told to stop while the list and the scanner are still whole, since the
    // members are destroyed only after this body.
    StopWorkers();
    Close(); // the rows go before the entries that they point at
}

void LibraryWindow::StopWorkers()
{
    // Both are asked before either is waited for, so they wind down side by side. The second wait
    // gets only the time that the first has left over, so a stuck scanner does not double the
    // delay.
    m_scanner.RequestStop();
    m_list.Icons().RequestStop();
    const auto deadline = OnDemandThread::Clock::now() + OnDemandThread::kPatience;
    m_scanner.Stop(deadline);
    m_list.Icons().Stop(deadline);
}

void LibraryWindow::Init(HINSTANCE instance)
{
    // The requests may be queued before there is a window: finds stay with the scanner until the
    // flush timer takes them.
    for (std::wstring& path : m_file.Load())
        m_scanner.QueueRequest({std::move(path), Kind::StoredFile});
    // The disk tells again whether each is a folder, as for one dropped.
    for (std::wstring& folder : m_file.LoadUnwalked())
        m_scanner.QueueRequest({std::move(folder), Kind::Dropped});

    CreateHidden(instance, IDD_LIBRARY);
    m_list.Attach(GetItem(IDC_LIBRARY_LIST));
    AnchorControl(IDC_LIBRARY_LIST, Anchor::Stretch, Anchor::Stretch);
    // The control is optional, so it is subclassed only where the template has it. SeekBarProc
    // gets this object back as its reference data.
    if (const HWND seekBar = GetItem(IDC_SEEK_BAR))
        SetWindowSubclass(seekBar, SeekBarProc, 0, reinterpret_cast<DWORD_PTR>(this));
    StartTicking(kFlushTimer, kFlushMs);
    SetTimer(kDefaultEntriesTimer, 1); // once the program has started
}

void LibraryWindow::Add(const std::wstring& path)
{
    m_scanner.QueueRequest({path, Kind::Offered});
}

void LibraryWindow::QueueDefaultEntries()
{
    // Each of these folders and drives may be on a share, so the scanner asks the disk about them.
    const std::wstring documents = m_host.Ask(msg::kGetDocumentsDir).ToString();
    m_scanner.QueueRequest({documents + L"Stations\\", Kind::Folder});
    m_scanner.QueueRequest({documents + L"Playlists\\", Kind::NewFolder});

    // CSIDL_FLAG_DONT_VERIFY returns the path without looking whether the folder exists, which
    // could wait on a share. SUCCEEDED also accepts S_FALSE, so an empty buffer is tested for
    // apart.
    for (const int music : {CSIDL_MYMUSIC, CSIDL_COMMON_MUSIC})
    {
        wchar_t folder[MAX_PATH] = L"";
        if (SUCCEEDED(SHGetFolderPathW(nullptr, music | CSIDL_FLAG_DONT_VERIFY, nullptr, SHGFP_TYPE_CURRENT, folder)) &&
            *folder)
            m_scanner.QueueRequest({folder, Kind::Folder});
    }

    // Only the drives that exist, since asking for the type is slow even where there is none; the scanner keeps the
    // CD drives.
    const DWORD drives = GetLogicalDrives();
    // Bit 0 stands for A:, bit 1 for B: and so on. With a mask of 0xC, only C: (shift 2) and D:
    // (shift 3) are queued; a failed call gives 0 and queues nothing.
    for (wchar_t root[] = L"A:\\"; root[0] <= L'Z'; ++root[0])
    {
        if ((drives >> (root[0] - L'A')) & 1)
            m_scanner.QueueRequest({root, Kind::Drive});
    }
    m_list.SortEntries();
}

// The saved library is the rows together with what the scanner still holds. Without the second
// part, saving soon after the start would lose stored paths that have not become rows yet. Folders
// not walked yet are saved apart, and Init queues them again.
void LibraryWindow::SaveSettings()
{
    std::vector<std::wstring> paths;
    for (const SharedEntry& entry : m_list.GetEntries())
        paths.push_back(entry->path);
    LibraryScanner::Untaken untaken = m_scanner.GetUntaken();
    std::ranges::move(untaken.files, std::back_inserter(paths));
    m_file.Save(paths);
    m_file.SaveUnwalked(untaken.folders);
}

// The component has saved the library by now; a large one is not worth writing twice.
bool LibraryWindow::OnDestroy(HWND)
{
    ForgetWindow();
    return true;
}

bool LibraryWindow::OnTimer(UINT_PTR id)
{
    if (id == kFlushTimer)
        FlushPending();
    if (id == kDefaultEntriesTimer)
    {
        // A timer repeats until it is killed, and the default entries are to be queued once.
        KillTimer(id);
        QueueDefaultEntries();
    }
    return ComponentDialog::OnTimer(id);
}

void LibraryWindow::FlushPending()
{
    m_list.Append(m_scanner.TakePending(kRowsPerFlush));
    // Both calls report a change once. When the first is true, the second is not made, so an
    // arrived icon is reported at a later tick and at worst causes one more repaint.
    if (m_scanner.TakeExistenceChanged() || m_list.TakeIconsArrived())
        m_list.Repaint();
}

LRESULT LibraryWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_VKEYTOITEM)
        return ComponentDialog::HandleMessage(window, message, wParam, lParam);
    // Delete acts on the selection, and the list box still gets its default action for this and
    // other keys, so the arrows go on working.
    if (LOWORD(wParam) == VK_DELETE)
        RemoveSelected();
    return kListBoxDefaultAction;
}

bool LibraryWindow::OnCommand(HWND window, int id, HWND control, int code)
{
    // Clearing the filter only empties its field: a single-line edit control then sends EN_CHANGE,
    // and that branch refills the list.
    if (id == IDC_LIBRARY_LIST && code == LBN_DBLCLK)
        OpenSelected();
    else if (id == IDC_CLEAR_LIBRARY)
        ClearLibrary();
    else if (id == IDC_REMOVE_SELECTED)
        RemoveSelected();
    else if (id == IDC_FILTER && code == EN_CHANGE)
        m_list.Refill(WindowTextOf(control));
    else if (id == IDC_CLEAR_FILTER && code == BN_CLICKED)
        SetDlgItemTextW(window, IDC_FILTER, L"");
    return ComponentDialog::OnCommand(window, id, control, code);
}

void LibraryWindow::OpenSelected()
{
    const LibraryEntry* entry = m_list.OpenSelected();
    if (!entry)
        return;
    PathText path{entry->path}; // a copy: the playlist's question runs a message loop
    // A false answer, as when the user keeps the old list, ends here. Otherwise the path goes to
    // the playlist as a dropped file, which Songbook handles in OnDropFile.
    if (m_host.Ask(msg::kClearList, true))
        m_host.SendTo(msg::kToPlaylist, msg::DragDrop::kFile, msg::DragDrop::kFileName(path));
}

void LibraryWindow::RemoveSelected()
{
    // The scanner must forget each entry too, or the same path could not be added again.
    for (const SharedEntry& entry : m_list.RemoveSelected())
        m_scanner.Forget(*entry);
}

void LibraryWindow::ClearLibrary()
{
    if (MessageBoxW(m_hwnd, L"Are you sure you want to clear your library?", L"Are you sure",
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The message box runs a message loop, so the flush timer may add rows while it is open.
    // Clearing both after the answer removes those as well.
    m_scanner.ClearAll();
    m_list.Clear();
}

bool LibraryWindow::OnDropFiles(HDROP drop)
{
    for (std::wstring& path : TakeDroppedFiles(drop))
        m_scanner.QueueRequest({std::move(path), Kind::Dropped});
    return true;
}

bool LibraryWindow::OnDrawItem(int, const DRAWITEMSTRUCT& item)
{
    LibraryEntry* entry = m_list.DrawRow(item);
    // Only rows that are drawn are checked, each at most once in two seconds: one checked at
    // second 10 is next checked when drawn at second 12 or later. A check that changes an entry
    // causes a repaint, and this limit keeps that repaint from starting a new check at once. The
    // scanner gets a share of the entry, which keeps it alive if its row is removed meanwhile.
    if (const auto now = std::chrono::steady_clock::now(); entry && now >= entry->nextCheck)
    {
        entry->nextCheck = now + kCheckInterval;
        m_scanner.QueueCheck(entry->shared_from_this());
    }
    return true;
}

bool LibraryWindow::OnLButtonUp(int x, int y, UINT)
{
    // The click comes in client coordinates, so the control's screen rectangle is converted before
    // the test.
    const RECT display = ScreenToClientRect(m_hwnd, WindowRectOf(GetItem(IDC_TIME_DISPLAY)));
    if (PtInRect(&display, {x, y}))
        m_host.Send(msg::kSetNextTimeMode);
    return true;
}

LRESULT CALLBACK LibraryWindow::SeekBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR self)
{
    // A drag seeks only while the left button is the sole key or button held, since wParam is
    // compared whole. The message still goes on to the control.
    if (message == WM_LBUTTONDOWN || (message == WM_MOUSEMOVE && wParam == MK_LBUTTON))
        reinterpret_cast<const LibraryWindow*>(self)->SeekTo(GET_X_LPARAM(lParam), WidthOf(WindowRectOf(bar)));
    return DefSubclassProc(bar, message, wParam, lParam);
}

void LibraryWindow::SeekTo(int x, int width) const
{
    // Stays 0 when nobody fills it in, and then there is no seek. The test of width also guards
    // the division.
    int length = 0;
    m_host.Send(msg::GetLength::kAction, msg::GetLength::kLength(length));
    // With a length of 240 and a bar 600 wide, x = 150 gives 60; x = -20 is clamped to 0 and x =
    // 700 to the full length. The product is taken in 64 bits, as a long length times x could
    // overflow an int.
    if (width > 0 && length > 0)
        m_host.Tell(msg::kSetTime, static_cast<unsigned>(std::int64_t{length} * std::clamp(x, 0, width) / width));
}

} // namespace ovra
