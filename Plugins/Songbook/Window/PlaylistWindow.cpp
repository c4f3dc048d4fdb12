// PlaylistWindow's life cycle and input. Its dealings with the skin are in PlaylistWindowSkin.cpp.
#include "Songbook/Window/PlaylistWindow.h"

#include "Base/File.h"
#include "Framework/FileKinds.h"
#include "Framework/Messages/DropAction.h"
#include "Framework/Windows/Controls.h"
#include "Framework/Windows/Geometry.h"
#include "Songbook/Resource.h"
#include "Songbook/Session/TrackQueries.h"

namespace ovra {
namespace {

constexpr UINT_PTR kSessionTimer = 1;
constexpr UINT kSessionIntervalMs = 50;
constexpr UINT_PTR kSkinTimer = 5;
constexpr UINT kAfterTheTimerMessage = WM_APP + 1;

constexpr std::wstring_view kItemNumbersKey = L"DisplayItemNumbers";
constexpr std::wstring_view kBrowseFolderKey = L"LastBrowseDirPath";
constexpr std::wstring_view kTopEntryKey = L"LastTopIndex";

bool IsHeld(int virtualKey)
{
    return GetKeyState(virtualKey) < 0;
}

bool IsEditingKey(WPARAM key)
{
    return key == 'A' || key == 'C' || key == 'V' || key == 'X';
}

} // namespace

PlaylistWindow::PlaylistWindow(BaseComponent& component)
    : OvraWindowSkinned(component.GetCore(), Identifier{component.GetIdentifier()}), m_component(component),
      m_session(m_host, component.GetConfig(),
                {.reportFailedSave = [this](const std::wstring& path) { ReportFailedSave(path); },
                 .reportLateSave = [this](const std::wstring& path) { ReportLateSave(path); },
                 .reportNotSavedOver = [this](const std::wstring& path) { ReportNotSavedOver(path); },
                 .selectRow = [this](int row) { m_list.SelectOnly(row); }})
{
    m_skin.SetHooks({.buttonCommand = [this](GUIObject& button) { return OnSkinAction(button); },
                     .sliderChanged = [this](GUISlider& slider) { m_list.OnSkinSlider(slider); },
                     .componentMessage = [this](ComponentMessage& message) { m_component.HandleMessage(&message); }});
    m_placeOnLoad = false; // the user's size outlasts every skin
    m_commands.SetBoxHook([this](bool up) {
        m_boxesUp += up ? 1 : -1;
        if (!up)
            TellWaiting();
    });
}

PlaylistWindow::~PlaylistWindow()
{
    Close();
}

void PlaylistWindow::Initialise(HINSTANCE instance)
{
    SetInstance(instance);
    SetDialogId(IDD_PLAYLIST);
    Create(false, false);
    if (!IsWindow())
        return;

    AttachSkin();
    m_list.Attach(GetItem(IDC_LIST), instance);
    m_search.Attach(GetItem(IDC_SEARCH), m_list.GetHwnd());
    LoadAccelerators(MAKEINTRESOURCEW(IDR_PLAYLIST_KEYS));
    m_session.SetTickRequest([window = m_hwnd] { PostMessageW(window, WM_TIMER, kSessionTimer, 0); });
    StartTicking(kSessionTimer, kSessionIntervalMs);
    StartTicking(kSkinTimer, kSkinFrameIntervalMs);
}

// What the workers have not finished is saved, for the next start, and so is a list whose file did not answer.
void PlaylistWindow::ShutDown()
{
    KillTimer(kSessionTimer);
    KillTimer(kSkinTimer);
    // The main loop has left the quit message in the queue, where it would close a message box at once.
    MSG quit{};
    const bool quitting = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    const std::vector<std::wstring> unwritten = m_session.End(OnDemandThread::Clock::now() + OnDemandThread::kPatience);
    if (!unwritten.empty())
    {
        std::wstring text =
            L"The playlist was not saved to these files, which had not answered or could not be written when Ovra "
            L"closed:\n";
        for (const std::wstring& path : unwritten)
            text += L"\n'" + path + L"'";
        text += L"\n\nThe playlist is kept, and is there at the next start.";
        MessageBoxW(nullptr, text.c_str(), L"Not saved", MB_ICONWARNING);
    }
    if (quitting)
        PostQuitMessage(static_cast<int>(quit.wParam));
}

void PlaylistWindow::LoadSettings()
{
    const ComponentConfig& config = m_component.GetConfig();
    m_list.ShowItemNumbers(config.GetValue(kItemNumbersKey).empty() || config.GetInt(kItemNumbersKey) != 0);
    m_commands.SetBrowseFolder(config.GetValue(kBrowseFolderKey));
    m_session.RestorePlaylistAtStart();
    if (!config.GetValue(kTopEntryKey).empty())
        m_list.SetTopRow(config.GetInt(kTopEntryKey));
    UpdateTitle();
}

void PlaylistWindow::SaveSettings()
{
    ComponentConfig& config = m_component.GetConfig();
    m_session.SaveState();
    const EntryPtr top = m_list.GetTopEntry();
    config.SetInt(kTopEntryKey, top ? top->m_position : 0); // the next run starts without a search
    config.SetInt(kItemNumbersKey, m_list.ShowsItemNumbers() ? 1 : 0);
    config.SetValue(kBrowseFolderKey, m_commands.GetBrowseFolder());
}

// The component has saved already.
bool PlaylistWindow::OnDestroy(HWND)
{
    ForgetWindow();
    return true;
}

void PlaylistWindow::Show(int command)
{
    OvraWindowSkinned::Show(command);
    if (command == SW_SHOW && IsWindowVisible(m_search.GetHwnd()))
        SetFocus(m_search.GetHwnd());
}

bool PlaylistWindow::OnClose(HWND)
{
    ClearSearchIfShifted();
    m_component.ShowAndCheck(false);
    return true;
}

void PlaylistWindow::ClearSearch()
{
    if (m_session.GetAddingProgress())
        m_session.AbortAdding();
    else
        m_search.Clear();
}

void PlaylistWindow::ClearSearchIfShifted()
{
    if (IsHeld(VK_SHIFT))
        ClearSearch();
}

bool PlaylistWindow::OnTimer(UINT_PTR id)
{
    if (id == kSessionTimer)
    {
        m_ticking = true;
        m_session.Tick();
        m_ticking = false;
        UpdateTitle();
        UpdateInfoText();
    }
    else if (id == kSkinTimer)
    {
        StepSkin();
    }
    return OvraWindowSkinned::OnTimer(id);
}

bool PlaylistWindow::OnCommand(HWND window, int id, HWND, int code)
{
    if (id == IDCANCEL || id == ID_HIDE)
        OnClose(window);
    else if (id == ID_RELOAD_SKIN)
        RequestInterfaceReload();
    else if (id == IDC_SEARCH && code == EN_CHANGE)
        m_search.OnTextChanged();
    else
        return m_commands.Run(id == IDC_LIST && code == LBN_DBLCLK ? ID_PLAY_SELECTED : id);
    return true;
}

// The main loop offers every key to every window, and in the search box the editing keys are the box's own.
bool PlaylistWindow::TranslateAccelerator(MSG* message)
{
    const bool ours = message->hwnd == m_hwnd || message->hwnd == m_list.GetHwnd() ||
                      (message->hwnd == m_search.GetHwnd() && !IsEditingKey(message->wParam));
    return ours && OvraWindowSkinned::TranslateAccelerator(message);
}

// Nothing else tells the skin that the mouse has gone from one of its buttons straight onto a control.
LRESULT PlaylistWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kAfterTheTimerMessage && !m_afterTheTimer.empty())
    {
        const std::function<void()> work = std::move(m_afterTheTimer.front());
        m_afterTheTimer.pop_front();
        work();
        return 0;
    }
    if (message == WM_SETCURSOR && IsChild(window, reinterpret_cast<HWND>(wParam)))
    {
        POINT cursor = CursorPosition();
        ScreenToClient(window, &cursor);
        OnMouseMove(cursor.x, cursor.y, 0);
    }
    return OvraWindowSkinned::HandleMessage(window, message, wParam, lParam);
}

bool PlaylistWindow::OnDrawItem(int id, const DRAWITEMSTRUCT& item)
{
    if (id == IDC_LIST)
        m_list.OnDrawItem(item);
    return id == IDC_LIST;
}

bool PlaylistWindow::OnContextMenu(HWND window, int screenX, int screenY)
{
    if (window == m_list.GetHwnd())
    {
        m_list.SelectAt({screenX, screenY});
        ShowContextMenu(*this, CursorPosition(), GetMenuState());
    }
    return true;
}

bool PlaylistWindow::OnRButtonUp(int x, int y, UINT)
{
    ShowMenu({x, y}, std::nullopt);
    return true;
}

void PlaylistWindow::ShowMenu(POINT client, std::optional<int> position)
{
    ClientToScreen(m_hwnd, &client);
    ShowWindowMenu(*this, client, position, GetMenuState());
}

MenuState PlaylistWindow::GetMenuState()
{
    return {.recentPlaylists = m_session.GetRecentPlaylists(),
            .showsItemNumbers = m_list.ShowsItemNumbers(),
            .hasSelection = !m_list.GetSelection().empty(),
            .hasCopies = m_commands.HasCopies(),
            .hasCurrentEntry = m_session.GetList().GetCurrentEntry() != nullptr};
}

bool PlaylistWindow::OnDropFiles(HDROP drop)
{
    const std::vector<std::wstring> paths = TakeDroppedFiles(drop);
    const EntryPtr target = m_list.GetEntryNear(CursorPosition());
    const Action* const forwardAs = &DropAction(paths.size() > 1, IsHeld(VK_CONTROL));
    for (const std::wstring& path : paths)
    {
        const bool named = IsPlaylistFile(path) || IsPlayable(path, FetchFormats(m_host));
        if (!named && RequestDroppedInterface(path))
            break;
        // Every path is added in its order, and the loader finds out what it is; what is no folder is also offered to
        // the others, once the disk has said so.
        m_session.SetInsertionPoint(target);
        m_session.Add(path);
        if (!named)
        {
            // What it is forwarded to may ask whether to save the list, which the timer must not.
            m_session.WhenKnownWhetherFolder(path, [this, path, forwardAs](bool isFolder) {
                if (!isFolder)
                    AfterTheTimer([this, path, forwardAs] { ForwardDrop(path, *forwardAs); });
            });
        }
    }
    return true;
}

void PlaylistWindow::ForwardDrop(const std::wstring& path, const Action& action)
{
    m_forwardingDrop = true;
    m_host.Send(action, msg::DragDrop::kFileName(PathText{path}));
    m_forwardingDrop = false;
}

void PlaylistWindow::ReportFailedSave(const std::wstring& path)
{
    Tell(L"Unable to save the playlist to:\n" + path, L"Error", MB_ICONERROR);
}

void PlaylistWindow::ReportLateSave(const std::wstring& path)
{
    Tell(L"The file:\n'" + path +
             L"'\n\nhas not answered yet, so the playlist is not saved yet. It is saved once the file answers.",
         L"Not saved yet", MB_ICONWARNING);
}

void PlaylistWindow::ReportNotSavedOver(const std::wstring& path)
{
    Tell(L"The playlist was not saved to:\n'" + path +
             L"'\n\nas that file could not be read, or has changed since the list was taken from it. Save the list "
             L"under another name to keep it.",
         L"Not saved", MB_ICONWARNING);
}

// A box raised from inside the timer would let the timer in again, and a second box could then stack on the first; so
// what the timer has to tell is told once it has returned, and one box waits for the one before.
void PlaylistWindow::Tell(std::wstring text, std::wstring caption, UINT icon)
{
    m_toTell.push_back({std::move(text), std::move(caption), icon});
    if (m_ticking)
        AfterTheTimer([this] { TellWaiting(); });
    else
        TellWaiting();
}

void PlaylistWindow::AfterTheTimer(std::function<void()> work)
{
    m_afterTheTimer.push_back(std::move(work));
    PostMessageW(m_hwnd, kAfterTheTimerMessage, 0, 0);
}

void PlaylistWindow::TellWaiting()
{
    if (m_boxesUp > 0 || std::exchange(m_telling, true))
        return;
    while (!m_toTell.empty())
    {
        const Told told = std::move(m_toTell.front());
        m_toTell.pop_front();
        MessageBoxW(m_hwnd, told.text.c_str(), told.caption.c_str(), told.icon);
    }
    m_telling = false;
}

} // namespace ovra
