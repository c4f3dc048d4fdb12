// The base of every version-4 window: an ANSI dialog whose messages become virtual operations. The host calls these
// objects, so the order of the operations is part of the interface.
#pragma once

#include "Framework/Windows/AnchorLayout.h"
#include "Framework/Windows/DialogParts.h"
#include "Prism/Framework/OvraCoreBase.h"
#include "Prism/Framework/WindowSnapper.h"

#include <shellapi.h>

#include <memory>
#include <optional>

namespace ovra::v4 {

class OvraWindow : public std::enable_shared_from_this<OvraWindow>
{
public:
    explicit OvraWindow(OvraCoreBase& host) : m_host(host) {}
    OvraWindow(const OvraWindow&) = delete;
    OvraWindow& operator=(const OvraWindow&) = delete;
    virtual ~OvraWindow();

    // A modal dialog returns when it has ended. A window that exists is only shown.
    virtual void Create(bool modal, bool show);

    // The handlers answer whether they dealt with the message.
    virtual bool OnInitDialog();
    virtual bool OnClose() { return false; }
    virtual bool OnDestroy();
    virtual bool OnCommand(int id, HWND control, int code);
    virtual bool OnSize(SIZE client);
    virtual bool OnSizing(UINT /*edge*/, RECT&) { return false; }
    virtual bool OnMove(POINT) { return false; }
    virtual bool OnMoving(RECT& proposed);
    virtual bool OnGetMinMaxInfo(MINMAXINFO& info);
    virtual bool OnTimer(UINT_PTR /*id*/) { return false; }
    virtual bool OnEnterSizeMove();
    virtual bool OnContextMenu(HWND /*over*/, POINT /*screen*/) { return false; }
    virtual bool OnDropFiles(HDROP) { return false; }
    virtual bool OnDrawItem(int /*id*/, const DRAWITEMSTRUCT&) { return false; }
    virtual bool OnMeasureItem(int /*id*/, MEASUREITEMSTRUCT&) { return false; }
    virtual bool OnNotify(NMHDR&) { return false; }
    virtual bool OnHScroll(HWND /*control*/, int /*code*/, int /*position*/) { return true; }
    virtual bool OnVScroll(HWND /*control*/, int /*code*/, int /*position*/) { return true; }
    virtual bool OnPaint() { return false; } // the handler calls BeginPaint itself
    virtual bool OnActivate(WPARAM /*state*/, bool /*minimised*/) { return false; }
    virtual bool OnLButtonDown(POINT, UINT /*keys*/) { return true; }
    virtual bool OnRButtonDown(POINT, UINT /*keys*/) { return true; }
    virtual bool OnLButtonUp(POINT, UINT /*keys*/) { return true; }
    virtual bool OnRButtonUp(POINT, UINT /*keys*/) { return true; }
    virtual bool OnMouseMove(POINT, UINT /*keys*/) { return true; }
    virtual bool OnMouseWheel(int /*delta*/, UINT /*keys*/) { return true; }
    virtual bool OnDoubleClick(POINT, UINT /*keys*/) { return true; } // after the second OnLButtonUp
    virtual bool OnKeyUp(WPARAM /*key*/, LPARAM) { return true; }
    virtual bool OnAppCommand(int /*command*/, bool /*fromMouse*/, UINT /*keys*/) { return false; }
    virtual bool OnOK();
    virtual bool OnCancel();
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Called by the owning component.
    virtual void LoadSettings() {}
    virtual void SaveSettings() {}

    virtual bool IsWindow() const { return m_hwnd && ::IsWindow(m_hwnd); }
    virtual bool IsVisible() const { return m_hwnd && IsWindowVisible(m_hwnd); }
    virtual void Show(int command) { ShowWindow(m_hwnd, command); }
    virtual void SetTimer(UINT_PTR id, UINT intervalMs);
    virtual void KillTimer(UINT_PTR id) { ::KillTimer(m_hwnd, id); }
    virtual bool Close(); // true when it closed a window
    virtual HWND GetItem(int id) const { return GetDlgItem(m_hwnd, id); }
    virtual void CenterOnWorkArea() { CenterWindow(m_hwnd, nullptr); }
    virtual void SetCenterOnInit(bool center) { m_centerOnInit = center; }
    virtual bool IsChecked(int id) const { return IsDlgButtonChecked(m_hwnd, id) == BST_CHECKED; }
    virtual void EnableItem(int id, bool enabled) { EnableWindow(GetItem(id), enabled); }
    virtual void Init(HINSTANCE) {}
    virtual bool EnableThemeTexture() { return EnableTabTexture(m_hwnd); }
    virtual HACCEL LoadAccelerators(const char* table);
    virtual bool TranslateAccelerator(MSG* message);
    virtual void Reserved() {}
    virtual void AnchorControl(int id, Anchor x, Anchor y) { m_anchors.Add(m_hwnd, id, x, y); }
    virtual void SetResizable(bool horizontally, bool vertically);

    // Says which dialog Create makes. A null parent means the host's main window.
    void SetDialog(HINSTANCE instance, int dialogId, HWND parent);

    HWND GetHwnd() const { return m_hwnd; }
    void SetIcon(int resourceId);

    // Cuts the window to the rectangle, right and bottom edges included, which also becomes the part that snaps.
    bool SetRegionRect(const RECT& rect, bool redraw);

protected:
    // Hands a message to the object in the window's user data. One that a shared_ptr owns is kept alive meanwhile,
    // since "kill" can arrive beneath a menu or a message box that a handler has opened.
    static LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    OvraCoreBase& m_host;
    HINSTANCE m_instance = nullptr;
    HWND m_parent = nullptr;
    HWND m_hwnd = nullptr;
    bool m_keysOff = false; // Enter and Esc do not mean OK and Cancel
    RECT m_snapFrame{};     // window coordinates; empty means the whole window

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    LRESULT HandleInputMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool HandleRelease(POINT point, UINT keys);
    bool End(int modalResult) const { return m_modal ? EndDialog(m_hwnd, modalResult) : DestroyWindow(m_hwnd); }

    int m_dialogId = 0;
    bool m_modal = false;
    bool m_centerOnInit = false;
    std::optional<DWORD> m_lastRelease; // tick count
    HACCEL m_accelerators = nullptr;
    WindowIcons m_icons;
    WindowSnapper m_snapper;
    AnchorLayout m_anchors;
    SizeLimits m_sizeLimits;
};

} // namespace ovra::v4
