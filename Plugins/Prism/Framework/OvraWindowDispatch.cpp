// The version-4 window's message switch, and what its handlers do by default.
#include "Prism/Framework/OvraWindow.h"

#include "Prism/Framework/HostWords.h"

#include <windowsx.h>

namespace ovra::v4 {
namespace {

POINT PointOf(LPARAM lParam)
{
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

template <typename T>
T& Pointee(LPARAM lParam)
{
    return *reinterpret_cast<T*>(lParam);
}

} // namespace

INT_PTR CALLBACK OvraWindow::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        SetWindowLongPtrA(window, GWLP_USERDATA, lParam);
    return Dispatch(window, message, wParam, lParam);
}

LRESULT OvraWindow::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<OvraWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self)
        return 0;
    const std::shared_ptr keepAlive = self->weak_from_this().lock();
    return self->HandleMessage(window, message, wParam, lParam);
}

LRESULT OvraWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
        m_hwnd = window;
        return OnInitDialog();
    case WM_DESTROY:
        return OnDestroy();
    case WM_CLOSE:
        return OnClose();
    case WM_MOVE:
        return OnMove(PointOf(lParam));
    case WM_SIZE:
        return OnSize({LOWORD(lParam), HIWORD(lParam)});
    case WM_SIZING:
        return OnSizing(static_cast<UINT>(wParam), Pointee<RECT>(lParam));
    case WM_MOVING:
        return OnMoving(Pointee<RECT>(lParam));
    case WM_ENTERSIZEMOVE:
        return OnEnterSizeMove();
    case WM_GETMINMAXINFO:
        return OnGetMinMaxInfo(Pointee<MINMAXINFO>(lParam));
    case WM_ACTIVATE:
        return OnActivate(wParam, HIWORD(wParam) != 0);
    case WM_PAINT:
        return OnPaint();
    case WM_TIMER:
        return OnTimer(wParam);
    case WM_NOTIFY:
        return OnNotify(Pointee<NMHDR>(lParam));
    case WM_DRAWITEM:
        return OnDrawItem(static_cast<int>(wParam), Pointee<DRAWITEMSTRUCT>(lParam));
    case WM_MEASUREITEM:
        return OnMeasureItem(static_cast<int>(wParam), Pointee<MEASUREITEMSTRUCT>(lParam));
    case WM_CHAR:
        return !m_keysOff && PostDialogKey(window, wParam);
    case WM_ENDSESSION:
        if (wParam)
            m_host.Send(word::kKill);
        return 0;
    default:
        return HandleInputMessage(message, wParam, lParam);
    }
}

LRESULT OvraWindow::HandleInputMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const WORD low = LOWORD(wParam);
    const WORD high = HIWORD(wParam);
    const auto control = reinterpret_cast<HWND>(lParam);
    switch (message)
    {
    case WM_COMMAND:
        return OnCommand(low, control, high);
    case WM_HSCROLL:
        return OnHScroll(control, low, high);
    case WM_VSCROLL:
        return OnVScroll(control, low, high);
    case WM_CONTEXTMENU:
        return OnContextMenu(reinterpret_cast<HWND>(wParam), PointOf(lParam));
    case WM_DROPFILES:
        return OnDropFiles(reinterpret_cast<HDROP>(wParam));
    case WM_KEYUP:
        return OnKeyUp(wParam, lParam);
    case WM_MOUSEMOVE:
        return OnMouseMove(PointOf(lParam), low);
    case WM_LBUTTONDOWN:
        return OnLButtonDown(PointOf(lParam), low);
    case WM_LBUTTONUP:
        return HandleRelease(PointOf(lParam), low);
    case WM_RBUTTONDOWN:
        return OnRButtonDown(PointOf(lParam), low);
    case WM_RBUTTONUP:
        return OnRButtonUp(PointOf(lParam), low);
    case WM_MOUSEWHEEL:
        OnMouseWheel(static_cast<short>(high), low);
        return 0;
    case WM_APPCOMMAND:
        return OnAppCommand(HIWORD(lParam) & ~FAPPCOMMAND_MOUSE, HIWORD(lParam) & FAPPCOMMAND_MOUSE, LOWORD(lParam));
    default:
        return 0;
    }
}

bool OvraWindow::HandleRelease(POINT point, UINT keys)
{
    const DWORD now = GetTickCount();
    const bool isSecond = m_lastRelease && now - *m_lastRelease <= GetDoubleClickTime();
    m_lastRelease = now;
    const bool handled = OnLButtonUp(point, keys);
    return (isSecond && OnDoubleClick(point, keys)) || handled;
}

bool OvraWindow::OnCommand(int id, HWND, int)
{
    return (id == IDOK && OnOK()) || (id == IDCANCEL && OnCancel());
}

bool OvraWindow::OnOK()
{
    End(IDOK);
    return true;
}

bool OvraWindow::OnCancel()
{
    End(0);
    return true;
}

bool OvraWindow::OnSize(SIZE)
{
    m_anchors.Apply(m_hwnd);
    return true;
}

bool OvraWindow::OnEnterSizeMove()
{
    m_snapper.BeginMove(m_hwnd);
    return true;
}

bool OvraWindow::OnMoving(RECT& proposed)
{
    m_snapper.Moving(proposed, m_snapFrame);
    return true;
}

bool OvraWindow::OnGetMinMaxInfo(MINMAXINFO& info)
{
    m_sizeLimits.Apply(info);
    return true;
}

} // namespace ovra::v4
