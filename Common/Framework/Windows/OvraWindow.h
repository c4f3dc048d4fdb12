// The base of every window and dialog. It turns window messages into virtual operations, creates its window from a
// dialog template or a class of its own, and registers a modeless one with the core for keyboard handling and
// snapping. The core and other plug-ins call these objects, so the fields and the order of the virtual operations
// are part of the plug-in interface.
#pragma once

#include "Base/Handles.h"
#include "Framework/Messages/HostClient.h"
#include "Framework/Windows/AnchorLayout.h"
#include "Framework/Windows/DialogParts.h"
#include "Framework/Windows/WindowSnapper.h"

#include <shellapi.h>

namespace ovra {

struct WindowCreation
{
    DWORD extendedStyle = 0;
    const wchar_t* className = nullptr;
    const wchar_t* title = L"";
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    HMENU menu = nullptr;
    bool show = false;
};

class OvraWindow
{
public:
    explicit OvraWindow(OvraCoreBase* core);
    OvraWindow(const OvraWindow&) = delete;
    OvraWindow& operator=(const OvraWindow&) = delete;

    // Closes the window, but only this class's handlers still run: a class that needs its own calls Close itself.
    virtual ~OvraWindow();

    // From the dialog template; a modal one returns when the dialog has ended. An existing window is only shown.
    virtual void Create(bool modal, bool show);

    // A plain window of a class that is registered as needed; null on failure.
    virtual HWND CreateWithClass(const WindowCreation& creation);

    // The handlers answer whether they dealt with the message. Mouse positions are client coordinates, and keys are
    // MK_ flags.
    virtual bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam);
    virtual bool OnClose(HWND) { return false; }
    virtual bool OnDestroy(HWND window);
    virtual bool OnCommand(HWND window, int id, HWND control, int code);
    virtual bool OnSize(UINT type, int width, int height);
    virtual bool OnSizing(UINT /*edge*/, RECT&) { return false; }
    virtual bool OnMove(HWND, int /*x*/, int /*y*/) { return false; }
    virtual bool OnMoving(HWND window, RECT& proposed);
    virtual bool OnGetMinMaxInfo(MINMAXINFO& info);
    virtual bool OnEraseBackground() { return false; }
    virtual bool OnTimer(UINT_PTR id); // pass on the timers that are not yours: one resolves clicks
    virtual bool OnEnterSizeMove(HWND window);
    virtual bool OnExitSizeMove(HWND window);
    virtual bool OnContextMenu(HWND, int /*screenX*/, int /*screenY*/) { return false; }
    virtual bool OnDropFiles(HDROP) { return false; }
    virtual bool OnDrawItem(int /*id*/, const DRAWITEMSTRUCT&) { return false; }
    virtual bool OnMeasureItem(int /*id*/, MEASUREITEMSTRUCT&) { return false; }
    virtual bool OnNotify(HWND, NMHDR&) { return false; }
    virtual bool OnHScroll(HWND /*control*/, int /*code*/, int /*position*/) { return true; }
    virtual bool OnVScroll(HWND /*control*/, int /*code*/, int /*position*/) { return true; }
    virtual bool OnPaint(const PAINTSTRUCT&) { return false; }
    virtual bool OnActivate(HWND, WPARAM /*state*/, bool /*minimised*/) { return false; }
    virtual bool OnLButtonDown(int /*x*/, int /*y*/, UINT /*keys*/) { return true; }
    virtual bool OnRButtonDown(int /*x*/, int /*y*/, UINT /*keys*/) { return true; }
    virtual bool OnLButtonUp(int /*x*/, int /*y*/, UINT /*keys*/) { return true; }
    virtual bool OnClick(int /*x*/, int /*y*/, UINT /*keys*/) { return true; } // once no second click can follow
    virtual bool OnRButtonUp(int /*x*/, int /*y*/, UINT /*keys*/) { return true; }
    virtual bool OnMouseMove(int /*x*/, int /*y*/, UINT /*keys*/) { return true; }
    virtual bool OnMouseWheel(int /*delta*/, UINT /*keys*/) { return true; }
    virtual bool OnDoubleClick(int /*x*/, int /*y*/, UINT /*keys*/) { return true; }
    virtual bool OnKeyUp(WPARAM /*key*/, LPARAM) { return true; }
    virtual bool OnKeyDown(WPARAM /*key*/, LPARAM) { return true; }
    virtual bool OnAppCommand(HWND window, int command, UINT device, UINT keys);
    virtual HBRUSH OnCtlColorBtn(HDC, HWND) { return nullptr; } // null keeps the system's colours
    virtual HBRUSH OnCtlColorEdit(HDC, HWND) { return nullptr; }
    virtual HBRUSH OnCtlColorDlg(HDC, HWND) { return nullptr; }
    virtual HBRUSH OnCtlColorListBox(HDC, HWND) { return nullptr; }
    virtual HBRUSH OnCtlColorScrollBar(HDC, HWND) { return nullptr; }
    virtual HBRUSH OnCtlColorStatic(HDC, HWND) { return nullptr; }
    virtual bool OnSetFocus(HWND /*from*/) { return true; }
    virtual bool OnKillFocus(HWND /*to*/) { return true; }
    virtual bool OnOK();
    virtual bool OnCancel();

    // Calls the handlers above. 0 leaves the message to the system.
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Called when a dialog opens and when the window is destroyed.
    virtual void LoadSettings() {}
    virtual void SaveSettings() {}

    virtual bool IsWindow() const;
    virtual bool IsVisible() const;
    virtual void Show(int command);
    virtual void SetTimer(UINT_PTR id, UINT intervalMs);
    virtual void KillTimer(UINT_PTR id);
    virtual bool Close(); // true when it closed a window
    virtual HWND GetItem(int id) const;
    virtual void CenterOnWorkArea();
    virtual void SetCenterOnInit(bool center) { m_centerOnInit = center; }
    virtual bool IsChecked(int id) const;
    virtual void EnableItem(int id, bool enabled);
    virtual void Init(HINSTANCE) {} // where a component's window creates itself
    virtual bool EnableThemeTexture();
    virtual HACCEL LoadAccelerators(const wchar_t* table);
    virtual bool TranslateAccelerator(MSG* message);
    virtual void AnchorControl(int id, Anchor horizontal, Anchor vertical);
    virtual void SetResizable(bool horizontally, bool vertically);
    virtual HWND CreateEx(const WindowCreation& creation);

    void SetDialogId(int id) { m_dialogId = id; }
    void SetParent(HWND parent) { m_parent = parent; }
    void SetInstance(HINSTANCE instance) { m_instance = instance; }
    HINSTANCE GetInstance() const { return m_instance; }
    HWND GetHwnd() const { return m_hwnd; }
    const HostClient& GetHost() const { return m_host; }

    // Whether the owning component wants the window shown; it stays so while the whole program is minimised.
    bool IsWanted() const { return m_visible; }
    void SetWanted(bool visible) { m_visible = visible; }

    void SetChecked(int id, bool checked);
    void SetIcon(int resourceId, HINSTANCE module = nullptr);

    // Cuts the window to the rectangle, right and bottom edges included, which also becomes the part that snaps.
    bool SetWindowRegion(const RECT& rect, bool redraw);

    // The part of the window that snaps, in screen coordinates: where it is, and were the window at `frame`.
    RECT GetSnapRect() const;
    RECT GetSnapRectAt(const RECT& frame) const;

protected:
    // For a timer that runs as long as the window exists. It is set once messages are being dispatched, so that those
    // of all windows start together and wake the thread together.
    void StartTicking(UINT_PTR id, UINT intervalMs);

    // OnDestroy without SaveSettings.
    void ForgetWindow();

    HostClient m_host;
    HINSTANCE m_instance = nullptr; // holds the template, icons and accelerators
    HWND m_parent = nullptr;        // for a dialog, null means the core's main window
    HWND m_hwnd = nullptr;
    bool m_noDialogKeys = false;    // Enter and Esc do not mean OK and Cancel
    bool m_paintBackground = false; // the dialog and its labels get the house colour
    RECT m_snapRect{};              // window coordinates; empty means the whole window
    WindowSnapper m_snapper;

private:
    static constexpr UINT kStartTickingMessage = WM_APP + 0x3F00; // well above the derived windows' own

    struct PendingClick
    {
        int count = 0; // releases since the click timer started
        int x = 0;
        int y = 0;
        UINT keys = 0;
    };

    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);

    LRESULT HandleInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HBRUSH HandleColourMessage(UINT message, HDC dc, HWND control);
    bool HandlePaint(HWND window);
    bool HandleRelease(int x, int y, UINT keys);
    void ResolveClicks();

    bool RegisterWindowClass(const wchar_t* className);
    void FinishModeless(bool show);
    void RegisterModeless();
    bool End(int modalResult);

    int m_dialogId = 0;
    ATOM m_classAtom = 0;
    bool m_modal = false;
    bool m_visible = true;
    bool m_centerOnInit = false;
    SizeLimits m_sizeLimits;
    AnchorLayout m_anchors;
    PendingClick m_click;
    HACCEL m_accelerators = nullptr; // a resource: it goes with its module
    UniqueBrush m_backgroundBrush;
    WindowIcons m_icons;
};

} // namespace ovra
