// How OvraWindow turns window messages into its handlers, and what the handlers do by default.
#include "Framework/Windows/OvraWindow.h"

#include "Framework/Messages/CoreMessages.h"
#include "Framework/Windows/MediaKeys.h"

#include <windowsx.h>

namespace ovra {
namespace {

// The window's timers share one set of ids, and setting a timer under an id in use replaces the
// one running, so no other timer of the window may take this value.
constexpr UINT_PTR kClickTimer = 1925;

// Null until the first message that carries the object has been handled, so callers have to test
// the result.
OvraWindow* ObjectOf(HWND window)
{
    return reinterpret_cast<OvraWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

template <typename Handle>
Handle As(LRESULT parameter)
{
    return reinterpret_cast<Handle>(parameter);
}

} // namespace

// Messages that arrive before WM_INITDIALOG, such as WM_SETFONT, find no object and answer 0,
// which leaves them to the dialog manager. m_hwnd is set before HandleMessage runs, so
// OnInitDialog can already rely on it.
INT_PTR CALLBACK OvraWindow::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        SetWindowLongPtrW(window, GWLP_USERDATA, lParam);
        ObjectOf(window)->m_hwnd = window;
    }
    OvraWindow* self = ObjectOf(window);
    return self ? self->HandleMessage(window, message, wParam, lParam) : 0;
}

// A tick goes straight to the window's object, past any subclass and past the system's dialog procedure, which the
// window would only be handed to: under Wine each of them costs more than an idle frame does.
void CALLBACK OvraWindow::TimerProc(HWND window, UINT message, UINT_PTR id, DWORD)
{
    // The id takes the place of wParam, where the WM_TIMER case looks for it.
    if (OvraWindow* self = ObjectOf(window))
        self->HandleMessage(window, message, id, 0);
}

// WM_GETMINMAXINFO can come before WM_NCCREATE, when no object is stored yet, and then gets the
// default treatment. A handler's 0 means "not handled": WM_NCCREATE itself ends that way, and
// DefWindowProcW gives the TRUE without which the window would not be created.
LRESULT CALLBACK OvraWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(As<CREATESTRUCTW*>(lParam)->lpCreateParams));
    OvraWindow* self = ObjectOf(window);
    const LRESULT result = self ? self->HandleMessage(window, message, wParam, lParam) : 0;
    return result != 0 ? result : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT OvraWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_INITDIALOG:
        return OnInitDialog(window, wParam, lParam);
    case WM_CLOSE:
        return OnClose(window);
    case WM_DESTROY:
        return OnDestroy(window);
    case WM_ENDSESSION:
        // A wParam of 0 says that the end of the session was called off, and the program has to go
        // on running.
        if (wParam)
            m_host.Send(msg::kKill);
        return 0;
    case WM_COMMAND:
        return OnCommand(window, LOWORD(wParam), As<HWND>(lParam), HIWORD(wParam));
    case WM_NOTIFY:
        return OnNotify(window, *As<NMHDR*>(lParam));
    case WM_TIMER:
        return OnTimer(wParam);
    // Here wParam is the timer's id and lParam its interval in milliseconds. Handling the request
    // as a message sets the timer on the window's own thread, as Windows demands.
    case kStartTickingMessage:
        SetTimer(wParam, static_cast<UINT>(lParam));
        return TRUE;
    case WM_ACTIVATE:
        return OnActivate(window, wParam, HIWORD(wParam) != 0);

    // Sizes are unsigned, but positions need the signed macros: on a monitor left of the primary
    // one an x of -8 would come out of LOWORD as 65528.
    case WM_SIZE:
        return OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    case WM_SIZING:
        return OnSizing(static_cast<UINT>(wParam), *As<RECT*>(lParam));
    case WM_MOVE:
        return OnMove(window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    case WM_MOVING:
        return OnMoving(window, *As<RECT*>(lParam));
    case WM_GETMINMAXINFO:
        return OnGetMinMaxInfo(*As<MINMAXINFO*>(lParam));
    case WM_ENTERSIZEMOVE:
        return OnEnterSizeMove(window);
    case WM_EXITSIZEMOVE:
        return OnExitSizeMove(window);

    case WM_PAINT:
        return HandlePaint(window);
    case WM_ERASEBKGND:
        return OnEraseBackground();
    case WM_DRAWITEM:
        return OnDrawItem(static_cast<int>(wParam), *As<DRAWITEMSTRUCT*>(lParam));
    case WM_MEASUREITEM:
        return OnMeasureItem(static_cast<int>(wParam), *As<MEASUREITEMSTRUCT*>(lParam));
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // The result is the brush itself, not a yes or no. A null brush counts as unhandled and
        // brings the default colours.
        return reinterpret_cast<LRESULT>(HandleColourMessage(message, As<HDC>(wParam), As<HWND>(lParam)));

    default:
        return HandleInputMessage(window, message, wParam, lParam);
    }
}

LRESULT OvraWindow::HandleInputMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Decoded for every message but meaningful only where lParam holds a point; for the scroll
    // messages it is a control's handle.
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    const UINT keys = LOWORD(wParam);
    switch (message)
    {
    case WM_LBUTTONDOWN:
        return OnLButtonDown(x, y, keys);
    case WM_LBUTTONUP:
        return HandleRelease(x, y, keys);
    case WM_RBUTTONDOWN:
        return OnRButtonDown(x, y, keys);
    case WM_RBUTTONUP:
        return OnRButtonUp(x, y, keys);
    case WM_MOUSEMOVE:
        return OnMouseMove(x, y, keys);
    case WM_MOUSEWHEEL:
        OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), keys);
        return 0;
    // These are screen coordinates, and both are -1 when the menu was asked for by keyboard.
    case WM_CONTEXTMENU:
        return OnContextMenu(As<HWND>(wParam), x, y);
    case WM_DROPFILES:
        return OnDropFiles(As<HDROP>(wParam));
    // The high word is the thumb's position, cut to 16 bits, and counts only while the thumb is
    // dragged or dropped. The control is null for the window's own scroll bar.
    case WM_HSCROLL:
        return OnHScroll(As<HWND>(lParam), LOWORD(wParam), HIWORD(wParam));
    case WM_VSCROLL:
        return OnVScroll(As<HWND>(lParam), LOWORD(wParam), HIWORD(wParam));

    case WM_KEYDOWN:
        return OnKeyDown(wParam, lParam);
    case WM_KEYUP:
        return OnKeyUp(wParam, lParam);
    case WM_CHAR:
        return !m_noDialogKeys && PostDialogKey(window, wParam);
    case WM_APPCOMMAND:
        return OnAppCommand(As<HWND>(wParam), GET_APPCOMMAND_LPARAM(lParam), GET_DEVICE_LPARAM(lParam), LOWORD(lParam));
    case WM_SETFOCUS:
        return OnSetFocus(As<HWND>(wParam));
    case WM_KILLFOCUS:
        return OnKillFocus(As<HWND>(wParam));

    default:
        return 0;
    }
}

HBRUSH OvraWindow::HandleColourMessage(UINT message, HDC dc, HWND control)
{
    switch (message)
    {
    case WM_CTLCOLORBTN:
        return OnCtlColorBtn(dc, control);
    case WM_CTLCOLOREDIT:
        return OnCtlColorEdit(dc, control);
    case WM_CTLCOLORLISTBOX:
        return OnCtlColorListBox(dc, control);
    case WM_CTLCOLORSCROLLBAR:
        return OnCtlColorScrollBar(dc, control);
    case WM_CTLCOLORDLG:
        return m_paintBackground ? m_backgroundBrush.get() : OnCtlColorDlg(dc, control);
    // Of the messages that HandleMessage passes on, only WM_CTLCOLORSTATIC gets here; read-only
    // and disabled edit controls send it too.
    default:
        if (!m_paintBackground)
            return OnCtlColorStatic(dc, control);
        SetTextColor(dc, RGB(0, 0, 0));
        // Otherwise the text would stand in a box of the device context's own background colour.
        // The system does not delete the brush returned, so it stays the window's.
        SetBkMode(dc, TRANSPARENT);
        return m_backgroundBrush.get();
    }
}

bool OvraWindow::HandlePaint(HWND window)
{
    // BeginPaint validates the update region, so WM_PAINT does not keep coming back even when
    // OnPaint answers false.
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    const bool handled = OnPaint(paint);
    EndPaint(window, &paint);
    return handled;
}

// A second release is a double click at once; a single one becomes a click when the timer runs out.
bool OvraWindow::HandleRelease(int x, int y, UINT keys)
{
    const bool handled = OnLButtonUp(x, y, keys);
    // The handler may have closed the window, and without one there is nothing to set a timer on.
    if (!m_hwnd)
        return handled;
    // With a double-click time of 500 ms, releases at 0 and 200 ms raise the count to 2 and give
    // one double click, at the second position. If the second comes at 600 ms, the timer has
    // already made a click of the first, and the count starts again at 1.
    m_click = {m_click.count + 1, x, y, keys};
    if (m_click.count == 1)
        SetTimer(kClickTimer, GetDoubleClickTime());
    else
        ResolveClicks();
    return handled;
}

// Reached from the timer with a count of 1 and from HandleRelease with 2. Emptying m_click first
// also lets a release during a handler's menu or dialog start a new count. KillTimer does not take
// back a tick already queued; if that finds a count of 0, neither handler runs.
void OvraWindow::ResolveClicks()
{
    // The handlers may run a menu or a dialog, during which the timer must not fire again.
    const PendingClick click = std::exchange(m_click, {});
    KillTimer(kClickTimer);
    if (click.count == 1)
        OnClick(click.x, click.y, click.keys);
    else if (click.count > 1)
        OnDoubleClick(click.x, click.y, click.keys);
}

// An override has to pass kClickTimer on to this method, or single clicks are never reported.
bool OvraWindow::OnTimer(UINT_PTR id)
{
    if (id == kClickTimer)
        ResolveClicks();
    return false;
}

// In a dialog, Enter and Escape arrive as these two ids as well, not just clicks on the buttons.
bool OvraWindow::OnCommand(HWND, int id, HWND, int)
{
    if (id == IDOK)
        return OnOK();
    return id == IDCANCEL && OnCancel();
}

bool OvraWindow::OnAppCommand(HWND, int command, UINT, UINT)
{
    return SendMediaCommand(m_host, command);
}

// Answering true keeps WM_SIZE from the default procedure, as the other handlers below do with
// their messages.
bool OvraWindow::OnSize(UINT, int, int)
{
    m_anchors.Apply(m_hwnd);
    return true;
}

bool OvraWindow::OnGetMinMaxInfo(MINMAXINFO& info)
{
    m_sizeLimits.Apply(info);
    return true;
}

// Windows sends this before a resize as well as a move, so the snapper is prepared for both; the
// matching WM_EXITSIZEMOVE clears it again.
bool OvraWindow::OnEnterSizeMove(HWND)
{
    m_snapper.BeginMove(*this, m_host);
    return true;
}

// Windows puts the window where the rectangle says once this returns, so the snapper's change to
// it is what moves the window.
bool OvraWindow::OnMoving(HWND, RECT& proposed)
{
    m_snapper.OnMoving(*this, proposed);
    return true;
}

bool OvraWindow::OnExitSizeMove(HWND)
{
    m_snapper.EndMove();
    return true;
}

} // namespace ovra
