// The hidden application window. It has no size, but owns the taskbar button and its caption, the message boxes and
// the dialogs, and it receives the media keys that no other program has taken.
#pragma once

#include "Base/Handles.h"
#include "Framework/Messages/HostClient.h"

#include <string>

namespace ovra {

class AppWindow
{
public:
    AppWindow(HINSTANCE instance, OvraCoreBase& core);
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;
    ~AppWindow();

    HWND GetHwnd() const { return m_window.get(); }

    void SetTitle(const std::wstring& title);
    void SetTaskbarButton(bool show);
    bool IsTaskbarButtonShown() const;

    // These act on all the windows that it owns.
    void SetAlwaysOnTop(bool onTop);
    void Restore();
    void ToggleMinimizeRestore();

private:
    static LRESULT CALLBACK AppWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    HostClient m_host;
    HINSTANCE m_instance;
    const UINT m_shellHookMessage = RegisterWindowMessageW(L"SHELLHOOK");
    UniqueIcon m_smallIcon;
    UniqueIcon m_largeIcon;
    UniqueWindow m_window;
    std::wstring m_title;
};

} // namespace ovra
