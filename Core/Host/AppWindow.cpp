#include "Host/AppWindow.h"

#include "Framework/Messages/CoreMessages.h"
#include "Framework/Windows/Controls.h"
#include "Framework/Windows/MediaKeys.h"
#include "Resources/ResourceIds.h"

namespace ovra {
namespace {

constexpr wchar_t kClassName[] = L"OvraWindowClass";

} // namespace

AppWindow::AppWindow(HINSTANCE instance, OvraCoreBase& core)
    : m_host(&core), m_instance(instance), m_smallIcon(LoadSmallIcon(instance, IDI_PROGRAM)),
      m_largeIcon(LoadLargeIcon(instance, IDI_PROGRAM))
{
    const WNDCLASSEXW windowClass{.cbSize = sizeof(windowClass),
                                  .lpfnWndProc = AppWindowProc,
                                  .hInstance = instance,
                                  .hIcon = m_largeIcon.get(),
                                  .lpszClassName = kClassName,
                                  .hIconSm = m_smallIcon.get()};
    RegisterClassExW(&windowClass);
    m_window.reset(CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, L"Ovra",
                                   WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_SYSMENU, 0, 0, 0, 0, nullptr, nullptr,
                                   instance, nullptr));
    if (!m_window)
        return;
    SetWindowLongPtrW(GetHwnd(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    for (const UINT command : {SC_MOVE, SC_SIZE, SC_MAXIMIZE})
        DeleteMenu(GetSystemMenu(GetHwnd(), FALSE), command, MF_BYCOMMAND);
    DrawMenuBar(GetHwnd());
    RegisterShellHookWindow(GetHwnd());
}

AppWindow::~AppWindow()
{
    if (m_window)
        DeregisterShellHookWindow(GetHwnd());
    m_window.reset();
    UnregisterClassW(kClassName, m_instance);
}

LRESULT CALLBACK AppWindow::AppWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<AppWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self && self->HandleMessage(message, wParam, lParam) ? 1 : DefWindowProcW(window, message, wParam, lParam);
}

bool AppWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE || (message == WM_ENDSESSION && wParam))
    {
        m_host.Send(msg::kKill);
        return true;
    }
    if (message == WM_SYSCOMMAND && GET_SC_WPARAM(wParam) == SC_RESTORE)
    {
        Restore();
        return true;
    }
    return message == m_shellHookMessage && wParam == HSHELL_APPCOMMAND &&
           SendMediaCommand(m_host, GET_APPCOMMAND_LPARAM(lParam));
}

void AppWindow::SetTitle(const std::wstring& title)
{
    if (title == m_title)
        return;
    m_title = title;
    SetWindowTextW(GetHwnd(), title.c_str());
}

// The shell looks at the style only when a window is shown.
void AppWindow::SetTaskbarButton(bool show)
{
    if (IsIconic(GetHwnd()))
        Restore();
    ShowWindow(GetHwnd(), SW_HIDE);
    const LONG_PTR style = GetWindowLongPtrW(GetHwnd(), GWL_EXSTYLE);
    SetWindowLongPtrW(GetHwnd(), GWL_EXSTYLE, show ? style | WS_EX_APPWINDOW : style & ~LONG_PTR{WS_EX_APPWINDOW});
    ShowWindow(GetHwnd(), SW_SHOW);
}

bool AppWindow::IsTaskbarButtonShown() const
{
    return (GetWindowLongPtrW(GetHwnd(), GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0;
}

// Asking for the band that the window is in already would still lift it and all the windows that it owns above the
// others there, one by one.
void AppWindow::SetAlwaysOnTop(bool onTop)
{
    if (((GetWindowLongPtrW(GetHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) == onTop)
        return;
    SetWindowPos(GetHwnd(), onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void AppWindow::Restore()
{
    OpenIcon(GetHwnd());
    if (!IsTaskbarButtonShown())
        ShowWindow(GetHwnd(), SW_SHOW);
    ShowOwnedPopups(GetHwnd(), TRUE);
    SetForegroundWindow(GetHwnd());
}

void AppWindow::ToggleMinimizeRestore()
{
    if (IsIconic(GetHwnd()))
        return Restore();

    // Windows would hide and show the owned windows by itself; under Wine they would go but not come back.
    ShowOwnedPopups(GetHwnd(), FALSE);
    CloseWindow(GetHwnd());

    // Without a taskbar button, a minimised window would be left as a stub on the desktop.
    if (!IsTaskbarButtonShown())
        ShowWindow(GetHwnd(), SW_HIDE);
}

} // namespace ovra
