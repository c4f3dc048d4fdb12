// OvraWindow's life cycle and services. Its message dispatch is in OvraWindowDispatch.cpp.
#include "Framework/Windows/OvraWindow.h"

#include "Framework/Messages/CoreMessages.h"
#include "Framework/Windows/Geometry.h"

namespace ovra {
namespace {

constexpr COLORREF kHouseColour = RGB(220, 237, 255);

} // namespace

OvraWindow::OvraWindow(OvraCoreBase* core) : m_host(core), m_backgroundBrush(CreateSolidBrush(kHouseColour)) {}

OvraWindow::~OvraWindow()
{
    // A modal dialog outlives EndDialog for a moment, and must not call back into a deleted object.
    if (m_hwnd && m_modal)
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
    OvraWindow::Close();
}

void OvraWindow::Create(bool modal, bool show)
{
    if (IsWindow())
    {
        Show(SW_SHOWNORMAL);
        return;
    }
    if (!CheckInstance(m_instance))
        return;

    m_modal = modal;
    const HWND parent = m_parent || !m_host.GetCore() ? m_parent : m_host.GetCore()->GetMainWindow();
    const auto self = reinterpret_cast<LPARAM>(this);
    if (modal)
        DialogBoxParamW(m_instance, MAKEINTRESOURCEW(m_dialogId), parent, DialogProc, self);
    else if (CreateDialogParamW(m_instance, MAKEINTRESOURCEW(m_dialogId), parent, DialogProc, self))
        FinishModeless(show);
}

HWND OvraWindow::CreateWithClass(const WindowCreation& creation)
{
    if (IsWindow())
    {
        Show(SW_SHOWNORMAL);
        return m_hwnd;
    }
    m_modal = false;
    return CheckInstance(m_instance) && RegisterWindowClass(creation.className) ? CreateEx(creation) : nullptr;
}

HWND OvraWindow::CreateEx(const WindowCreation& creation)
{
    m_hwnd = CreateWindowExW(creation.extendedStyle, creation.className, creation.title, creation.style, creation.x,
                             creation.y, creation.width, creation.height, m_parent, creation.menu, m_instance, this);
    if (m_hwnd)
        FinishModeless(creation.show);
    return m_hwnd;
}

bool OvraWindow::RegisterWindowClass(const wchar_t* className)
{
    WNDCLASSW windowClass{};
    if (GetClassInfoW(m_instance, className, &windowClass))
        return true;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = m_instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = className;
    m_classAtom = RegisterClassW(&windowClass);
    return m_classAtom != 0;
}

void OvraWindow::FinishModeless(bool show)
{
    ShowWindow(m_hwnd, show ? SW_SHOWNORMAL : SW_HIDE);
    RegisterModeless();
    SetIcon(kModuleIcon);
}

void OvraWindow::RegisterModeless()
{
    m_host.Send(msg::kRegModelessWindow, msg::kRegModelessWindow.value(*this));
}

bool OvraWindow::OnInitDialog(HWND window, WPARAM, LPARAM)
{
    const RECT frame = WindowRectOf(window);
    m_sizeLimits.initial = {WidthOf(frame), HeightOf(frame)};
    LoadSettings();
    if (m_centerOnInit)
        CenterWindow(window, m_parent);
    return true;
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

bool OvraWindow::End(int modalResult)
{
    return m_modal ? EndDialog(m_hwnd, modalResult) : DestroyWindow(m_hwnd);
}

bool OvraWindow::Close()
{
    const bool closed = m_hwnd && End(IDOK);
    m_hwnd = nullptr;
    if (m_classAtom && UnregisterClassW(MAKEINTRESOURCEW(m_classAtom), m_instance))
        m_classAtom = 0;
    return closed;
}

bool OvraWindow::OnDestroy(HWND)
{
    SaveSettings();
    ForgetWindow();
    return true;
}

void OvraWindow::ForgetWindow()
{
    m_host.Send(msg::kUnregModelessWindow, msg::kUnregModelessWindow.value(*this));
    m_hwnd = nullptr;
    m_sizeLimits.initial = {};
    m_click = {};
    m_anchors.Clear();
    m_icons = {};
}

bool OvraWindow::IsWindow() const
{
    return m_hwnd && ::IsWindow(m_hwnd);
}

bool OvraWindow::IsVisible() const
{
    return m_hwnd && IsWindowVisible(m_hwnd);
}

void OvraWindow::Show(int command)
{
    ShowWindow(m_hwnd, command);
}

void OvraWindow::SetTimer(UINT_PTR id, UINT intervalMs)
{
    // Without a window the system would start a timer of the thread, which nobody stops.
    if (m_hwnd)
        ::SetTimer(m_hwnd, id, intervalMs, TimerProc);
}

void OvraWindow::StartTicking(UINT_PTR id, UINT intervalMs)
{
    if (m_hwnd)
        PostMessageW(m_hwnd, kStartTickingMessage, id, intervalMs);
}

void OvraWindow::KillTimer(UINT_PTR id)
{
    if (m_hwnd)
        ::KillTimer(m_hwnd, id);
}

HWND OvraWindow::GetItem(int id) const
{
    return m_hwnd ? GetDlgItem(m_hwnd, id) : nullptr;
}

bool OvraWindow::IsChecked(int id) const
{
    return IsDlgButtonChecked(m_hwnd, id) == BST_CHECKED;
}

void OvraWindow::SetChecked(int id, bool checked)
{
    CheckDlgButton(m_hwnd, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void OvraWindow::EnableItem(int id, bool enabled)
{
    EnableWindow(GetItem(id), enabled);
}

void OvraWindow::CenterOnWorkArea()
{
    CenterWindow(m_hwnd, nullptr);
}

bool OvraWindow::EnableThemeTexture()
{
    return EnableTabTexture(m_hwnd);
}

HACCEL OvraWindow::LoadAccelerators(const wchar_t* table)
{
    m_accelerators = LoadAcceleratorsW(m_instance, table);
    return m_accelerators;
}

bool OvraWindow::TranslateAccelerator(MSG* message)
{
    const UINT kind = message->message;
    const bool isKey = kind == WM_KEYDOWN || kind == WM_KEYUP || kind == WM_SYSKEYDOWN || kind == WM_SYSKEYUP;
    return isKey && m_accelerators && TranslateAcceleratorW(m_hwnd, m_accelerators, message);
}

void OvraWindow::AnchorControl(int id, Anchor horizontal, Anchor vertical)
{
    m_anchors.Add(m_hwnd, id, horizontal, vertical);
}

void OvraWindow::SetResizable(bool horizontally, bool vertically)
{
    m_sizeLimits.resizableX = horizontally;
    m_sizeLimits.resizableY = vertically;
}

void OvraWindow::SetIcon(int resourceId, HINSTANCE module)
{
    if (!m_hwnd)
        return;
    const HINSTANCE source = module ? module : m_instance;
    m_icons.Set(m_hwnd, source, resourceId);

    // Dialogs share the system's class, which outlives this module and its icon.
    if (m_classAtom)
        SetClassLongPtrW(m_hwnd, GCLP_HICON,
                         reinterpret_cast<LONG_PTR>(LoadIconW(source, MAKEINTRESOURCEW(resourceId))));
}

bool OvraWindow::SetWindowRegion(const RECT& rect, bool redraw)
{
    if (!SetRectangularRegion(m_hwnd, rect, redraw))
        return false;
    m_snapRect = rect;
    return true;
}

RECT OvraWindow::GetSnapRect() const
{
    return GetSnapRectAt(WindowRectOf(m_hwnd));
}

RECT OvraWindow::GetSnapRectAt(const RECT& frame) const
{
    if (WidthOf(m_snapRect) == 0 || HeightOf(m_snapRect) == 0)
        return frame;
    RECT part = m_snapRect;
    OffsetRect(&part, frame.left, frame.top);
    return part;
}

} // namespace ovra
