/*
 * Keeps a mostly hidden window alive as the meeting point of timer, tray, hot keys and other
 * processes. Each heartbeat updates the player and the tray icon, and posts a hand-over message if
 * something waits; OnHandOver then does that work outside the timer. Batches that come by
 * WM_COPYDATA before the first hand-over are queued, later ones are handled on arrival. Create
 * must come first, as it makes the tabs and the tray icon; the pages follow once they are both due
 * and needed.
 */
#include "Config/OvraConfigWindow.h"

#include "BuildSettings.h"
#include "Config/Pages/OvraConfigComponentDlg.h"
#include "Config/Pages/OvraConfigCoreDlg.h"
#include "Config/Pages/OvraConfigEqualizerDlg.h"
#include "Config/Pages/OvraConfigFileTypeDlg.h"
#include "Config/Pages/OvraConfigHotKeyDlg.h"
#include "Config/Pages/OvraConfigOutputDlg.h"
#include "Core/OvraCore.h"
#include "Framework/Messages/CoreMessages.h"
#include "Framework/Windows/Geometry.h"
#include "Host/LaterBoxes.h"
#include "Resources/ResourceIds.h"
#include "Shell/ShellIntegration.h"

namespace ovra {
namespace {

constexpr UINT_PTR kHeartbeatTimer = 1725;
constexpr UINT kHeartbeatMs = 25;
constexpr UINT kTrayMessage = WM_APP + 10;
constexpr UINT kChannelOpenedMessage = WM_APP + 11;
constexpr UINT kHandOverMessage = WM_APP + 12; // what the heartbeat found to hand over or show

constexpr int kPluginsTab = 0;
constexpr int kEqualizerTab = 2;

// Any mode other than paused or playing gets the stopped icon.
int TrayIconOf(PlayMode mode)
{
    return mode == PlayMode::Paused ? IDI_TRAY_PAUSED : mode == PlayMode::Playing ? IDI_TRAY_PLAYING : IDI_TRAY_STOPPED;
}

} // namespace

OvraConfigWindow::OvraConfigWindow(OvraCore& core)
    : OvraWindow(&core), m_core(core), m_trayMenu(core, *this), m_fileInfo(core),
      m_updateCheck(core, {std::wstring{build::kUpdateHost}, build::kUpdatePort}),
      m_handOver(core, [this] { OnUninstall(); })
{
    SetInstance(core.GetInstance());
    SetDialogId(IDD_CONFIG);
}

void OvraConfigWindow::Create(bool modal, bool show)
{
    OvraWindow::Create(modal, show);
    // A window that could not be created gets no tabs or tray icon, and a repeated call does not
    // add them twice.
    if (!IsWindow() || m_tabs)
        return;
    m_tabs.emplace(m_instance, GetItem(IDC_CONFIG_TABS));
    m_trayIcon.emplace(m_instance, m_hwnd, kTrayMessage, IDI_TRAY_STOPPED, L"Ovra");
    m_trayMenu.AddItems();
    m_updateCheck.SetOwner(m_hwnd);
}

void OvraConfigWindow::CreatePagesWhenShown()
{
    m_pagesDue = true;
    // If the window is already up, its WM_SHOWWINDOW has passed and would not bring the pages.
    if (IsVisible())
        CreatePages();
}

void OvraConfigWindow::CreatePages()
{
    // A run without a player never shows the window.
    OvraPlayer* player = m_core.GetPlayer();
    // The mark is cleared by the test itself, so later showings add no second set of pages. It is
    // cleared even when the tabs or the player are missing.
    if (!std::exchange(m_pagesDue, false) || !m_tabs || !player)
        return;
    // The order of these calls gives the tab numbers, which kPluginsTab (0) and kEqualizerTab (2)
    // rely on.
    m_tabs->AddPage(L"Plugins", IDI_PLUGINS, std::make_unique<OvraConfigComponentDlg>(m_core));
    m_tabs->AddPage(L"Settings", IDI_SETTINGS, std::make_unique<OvraConfigCoreDlg>(m_core, *player));
    m_tabs->AddPage(L"Equalizer", IDI_EQUALIZER, std::make_unique<OvraConfigEqualizerDlg>(m_core));
    m_tabs->AddPage(L"Global Hot Keys", IDI_HOT_KEY, std::make_unique<OvraConfigHotKeyDlg>(m_core));
    m_tabs->AddPage(L"File Types", IDI_FILE_TYPES, std::make_unique<OvraConfigFileTypeDlg>(m_core));
    m_tabs->AddPage(L"Output", IDI_OUTPUT, std::make_unique<OvraConfigOutputDlg>(m_core, *player));
    m_tabs->SelectTab(kPluginsTab);
}

void OvraConfigWindow::ClosePages()
{
    m_pagesDue = false;
    if (m_tabs)
        m_tabs->ClosePages();
}

void OvraConfigWindow::ToggleEqualizer()
{
    if (!m_tabs)
        return;
    if (IsVisible() && m_tabs->GetSelectedTab() == kEqualizerTab)
        return Show(SW_HIDE);

    // The window may never have been shown, so the pages are made here, before one of them is
    // selected.
    CreatePages();
    m_tabs->SelectTab(kEqualizerTab);
    if (!IsVisible())
    {
        Show(SW_SHOW);
        SetForegroundWindow(m_hwnd);
    }
}

void OvraConfigWindow::ShowInstallPluginDialog(std::wstring package)
{
    // Closed dialogs are dropped here and not in their callback, because a dialog calls
    // OnPluginInstalled from its own method and still uses itself afterwards. The list keeps the
    // open ones at a fixed address when others come or go.
    m_installDialogs.remove_if([](const OvraInstallPluginDlg& dialog) { return !dialog.IsWindow(); });
    auto& dialog = m_installDialogs.emplace_back(m_core, std::move(package), [this] { OnPluginInstalled(); });
    dialog.SetParent(m_hwnd);
    dialog.Create(false, true);
    SetForegroundWindow(dialog.GetHwnd());
}

void OvraConfigWindow::OnPluginInstalled()
{
    if (m_core.IsExiting())
        return;
    m_core.RescanPlugins();
    if (m_tabs && m_tabs->GetSelectedTab() == kPluginsTab)
        m_tabs->SelectTab(kPluginsTab);
}

void OvraConfigWindow::StartHeartbeat(Arguments ownArguments)
{
    // The own batch goes in front of those already queued. The order matters to HandOver, where
    // the first file may replace the playlist and batches within the next second only add to it.
    if (!ownArguments.empty())
        m_waitingBatches.insert(m_waitingBatches.begin(), std::move(ownArguments));
    StartTicking(kHeartbeatTimer, kHeartbeatMs);
    PostMessageW(m_hwnd, WM_TIMER, kHeartbeatTimer, 0); // the first beat has nothing to wait for
}

std::function<void()> OvraConfigWindow::MakeChannelOpenedCallback() const
{
    // The handle is copied now, so this has to be called after Create. The callback holds no
    // pointer to this object, and posting returns without waiting for the window's thread.
    return [window = m_hwnd] { PostMessageW(window, kChannelOpenedMessage, 0, 0); };
}

void OvraConfigWindow::UpdateTrayIcon()
{
    if (!m_trayIcon)
        return;
    const PlayMode mode = m_core.GetPlayMode();
    m_trayIcon->ChangeIcon(TrayIconOf(mode));
    m_trayIcon->ChangeTooltip(FormatTrayTooltip(mode, m_core.GetNowPlaying().GetDisplayTitle()));
}

LRESULT OvraConfigWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_COPYDATA:
        OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return TRUE;
    case WM_SHOWWINDOW:
        // Windows sends this before the window appears, so the pages are there when it does;
        // wParam is zero when it is being hidden.
        if (wParam)
            CreatePages();
        return FALSE;
    case WM_HOTKEY:
        // The low word of lParam holds the modifier keys, the high word the virtual key.
        return m_core.GetHotKeys().OnHotKey(LOWORD(lParam), HIWORD(lParam));
    case kTrayMessage:
        OnTrayNotify(static_cast<UINT>(lParam));
        return TRUE;
    case kHandOverMessage:
        OnHandOver();
        return TRUE;
    case kChannelOpenedMessage:
        if (OvraPlayer* player = m_core.GetPlayer())
            player->StartOpenedChannel();
        return TRUE;
    default:
        return OvraWindow::HandleMessage(window, message, wParam, lParam);
    }
}

bool OvraConfigWindow::OnCommand(HWND window, int id, HWND control, int code)
{
    // The Enter key reports a page's button to this window.
    OvraConfigBaseDlg* page = m_tabs ? m_tabs->GetCurrentPage() : nullptr;
    if (page && IsChild(page->GetHwnd(), control))
        return page->OnCommand(page->GetHwnd(), id, control, code);
    return id == IDC_CONFIG_CLOSE ? HideAndSave() : OvraWindow::OnCommand(window, id, control, code);
}

bool OvraConfigWindow::OnNotify(HWND, NMHDR& header)
{
    if (header.idFrom != IDC_CONFIG_TABS || header.code != static_cast<UINT>(TCN_SELCHANGE) || !m_tabs)
        return false;
    // The tab control has already moved its selection when this notification comes; selecting the
    // same index again brings the page into line.
    m_tabs->SelectTab(m_tabs->GetSelectedTab());
    return true;
}

bool OvraConfigWindow::OnTimer(UINT_PTR id)
{
    if (id == kHeartbeatTimer)
        OnHeartbeat();
    else if (id == TrayClicks::kTimer)
        m_trayClicks.Resolve();
    else
        return OvraWindow::OnTimer(id);
    return true;
}

// The hot-keys page swallows media keys while one is being assigned.
bool OvraConfigWindow::OnAppCommand(HWND window, int command, UINT device, UINT keys)
{
    if (OvraConfigBaseDlg* page = m_tabs ? m_tabs->GetCurrentPage() : nullptr)
        return page->OnAppCommand(window, command, device, keys);
    return OvraWindow::OnAppCommand(window, command, device, keys);
}

bool OvraConfigWindow::OnDestroy(HWND window)
{
    // After this the tray icon and the tabs are empty, which the methods here test for before
    // using them.
    RemoveTrayIcon();
    m_fileInfo.Close();
    m_tabs.reset();
    return OvraWindow::OnDestroy(window);
}

void OvraConfigWindow::OnHeartbeat()
{
    {
        // The braces end the beat as soon as the player's update has returned, before the rest of
        // the method runs.
        const LaterBoxes::Beat beat{GetLaterBoxes()};
        m_host.Send(msg::kPlayerUpdate);
    }
    UpdateTrayIcon();

    // What arguments bring about may ask the user, and a box raised from inside the timer would let the heartbeat in
    // again, so that a second box could stack on the first: they are handled once the beat has returned, and so are the
    // answer of an update check and the boxes of the player (Host/LaterBoxes.h).
    const bool waiting =
        !m_running || m_handOver.IsReadingPackages() || m_updateCheck.HasResult() || GetLaterBoxes().HasWaiting();
    // The flag is touched only when something waits and stays set until OnHandOver runs, so beats
    // do not pile up messages. As m_running starts false, the first beat posts one even without
    // arguments.
    if (waiting && !std::exchange(m_handOverPosted, true))
        PostMessageW(m_hwnd, kHandOverMessage, 0, 0);
}

void OvraConfigWindow::OnHandOver()
{
    m_handOverPosted = false;
    m_running = true;
    // The batches leave the member before they are handled, so a hand-over that runs while a box
    // is open does not handle them again.
    for (const Arguments& batch : std::exchange(m_waitingBatches, {}))
        m_handOver.Handle(batch, GetTickCount64());
    m_handOver.TakeReadPackages();
    m_updateCheck.ShowResultIfReady();
    GetLaterBoxes().ShowWaiting();
}

void OvraConfigWindow::OnCopyData(const COPYDATASTRUCT* block)
{
    if (!block)
        return;
    // A block without data counts as zero bytes, whatever size it states. The sender's memory is
    // valid only while this message is handled.
    const ByteView bytes{static_cast<const std::uint8_t*>(block->lpData), block->lpData ? block->cbData : 0};
    Arguments batch = UnpackArguments(bytes, block->dwData);
    if (m_running)
        m_handOver.Handle(batch, GetTickCount64());
    else
        m_waitingBatches.push_back(std::move(batch));
}

void OvraConfigWindow::OnTrayNotify(UINT mouseMessage)
{
    if (mouseMessage == WM_CONTEXTMENU || mouseMessage == WM_RBUTTONUP)
        ShowTrayMenu(CursorPosition());
    else if (mouseMessage == WM_LBUTTONUP)
        m_trayClicks.OnRelease();
}

// HandOver calls this for the uninstall word and ignores the rest of that batch.
void OvraConfigWindow::OnUninstall()
{
    RemoveShellIntegration(m_hwnd);
    m_host.Send(msg::kKill);
}

// Closing, OK and Cancel all end here: the window is hidden and not destroyed, so the heartbeat,
// tray icon and hot keys go on working.
bool OvraConfigWindow::HideAndSave()
{
    Show(SW_HIDE);
    m_core.SaveSettingsFile();
    return true;
}

} // namespace ovra
