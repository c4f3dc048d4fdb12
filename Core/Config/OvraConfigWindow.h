// The configuration window: a tab control with the settings pages, hidden until the user asks for it. It is also where
// the outside reaches the core: the heartbeat's timer, the hot keys, the tray icon and the arguments of later starts.
#pragma once

#include "Config/CSystemTray.h"
#include "Config/ConfigTabs.h"
#include "Config/Dialogs/OvraFileInfoDlg.h"
#include "Config/Dialogs/OvraInstallPluginDlg.h"
#include "Config/HandOver.h"
#include "Config/TrayClicks.h"
#include "Config/TrayMenu.h"
#include "Config/Update/UpdateCheck.h"

#include <functional>
#include <list>

namespace ovra {

class OvraConfigWindow final : public OvraWindow
{
public:
    explicit OvraConfigWindow(OvraCore& core);
    ~OvraConfigWindow() override { Close(); }

    // Also puts up the tray icon, and fills its menu.
    void Create(bool modal, bool show) override;

    // Most runs never show the window, so the start does not wait for its pages.
    void CreatePagesWhenShown();
    void ClosePages();

    // Shows the equaliser's page, or hides the window when it is showing that already.
    void ToggleEqualizer();

    void ShowFileInfo(const std::wstring& name) { m_fileInfo.ShowFile(name); }
    void CloseFileInfo() { m_fileInfo.Close(); }
    void ShowInstallPluginDialog(std::wstring package);
    UpdateCheck& GetUpdateCheck() { return m_updateCheck; }

    // The first beat deals with the program's own arguments, and then with those that have arrived meanwhile.
    void StartHeartbeat(Arguments ownArguments);

    // For the player: a track that has been opened starts without waiting for the next beat. Any thread may call it.
    std::function<void()> MakeChannelOpenedCallback() const;

    void InitAlwaysOnTop() { m_trayMenu.InitAlwaysOnTop(); }
    bool ShowTrayMenu(POINT position) { return m_trayMenu.Show(position); }
    void UpdateTrayIcon();
    void RemoveTrayIcon() { m_trayIcon.reset(); }

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(HWND window, int id, HWND control, int code) override;
    bool OnNotify(HWND window, NMHDR& header) override;
    bool OnTimer(UINT_PTR id) override;
    bool OnAppCommand(HWND window, int command, UINT device, UINT keys) override;
    bool OnClose(HWND) override { return HideAndSave(); }
    bool OnOK() override { return HideAndSave(); }
    bool OnCancel() override { return HideAndSave(); }
    bool OnDestroy(HWND window) override;

private:
    void CreatePages();
    void OnHeartbeat();
    void OnCopyData(const COPYDATASTRUCT* block);
    void OnHandOver();
    void OnTrayNotify(UINT mouseMessage);
    void OnPluginInstalled();
    void OnUninstall();
    bool HideAndSave();

    OvraCore& m_core;
    std::optional<ConfigTabs> m_tabs;
    bool m_pagesDue = false;
    std::optional<CSystemTray> m_trayIcon;
    TrayMenu m_trayMenu;
    TrayClicks m_trayClicks{*this};

    OvraFileInfoDlg m_fileInfo;
    std::list<OvraInstallPluginDlg> m_installDialogs; // closed ones stay until the next is opened
    UpdateCheck m_updateCheck;

    HandOver m_handOver;
    bool m_running = false; // the first hand-over after the heartbeat began is done
    bool m_handOverPosted = false;
    std::vector<Arguments> m_waitingBatches; // until then
};

} // namespace ovra
