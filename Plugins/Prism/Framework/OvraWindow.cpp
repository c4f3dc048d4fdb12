// The version-4 window's life cycle and services. Its message switch is in OvraWindowDispatch.cpp.
#include "Prism/Framework/OvraWindow.h"

#include "Framework/Windows/Geometry.h"
#include "Prism/Framework/HostWords.h"

namespace ovra::v4 {

OvraWindow::~OvraWindow()
{
    OvraWindow::Close();
}

void OvraWindow::SetDialog(HINSTANCE instance, int dialogId, HWND parent)
{
    m_instance = instance;
    m_dialogId = dialogId;
    m_parent = parent;
}

void OvraWindow::Create(bool modal, bool show)
{
    if (IsWindow())
        return Show(SW_SHOWNORMAL);
    if (!CheckInstance(m_instance))
        return;

    m_modal = modal;
    const char* dialog = MAKEINTRESOURCEA(m_dialogId);
    const HWND parent = m_parent ? m_parent : m_host.mainWindow;
    if (modal)
    {
        DialogBoxParamA(m_instance, dialog, parent, DialogProc, reinterpret_cast<LPARAM>(this));
    }
    else if (CreateDialogParamA(m_instance, dialog, parent, DialogProc, reinterpret_cast<LPARAM>(this)))
    {
        Show(show ? SW_SHOWNORMAL : SW_HIDE);
        m_host.Send(word::kRegModelessWindow, word::kRegModelessWindow.value(*this));
        SetIcon(kModuleIcon);
    }
}

bool OvraWindow::OnInitDialog()
{
    if (m_centerOnInit)
        CenterWindow(m_hwnd, m_parent);
    m_sizeLimits.initial = {WidthOf(WindowRectOf(m_hwnd)), HeightOf(WindowRectOf(m_hwnd))};
    return true;
}

bool OvraWindow::OnDestroy()
{
    m_host.Send(word::kUnregModelessWindow, word::kUnregModelessWindow.value(*this));
    m_hwnd = nullptr;
    m_icons = {};
    m_anchors.Clear();
    m_sizeLimits.initial = {};
    return true;
}

bool OvraWindow::Close()
{
    const bool closed = m_hwnd && End(IDOK);
    m_hwnd = nullptr;
    return closed;
}

void OvraWindow::SetTimer(UINT_PTR id, UINT intervalMs)
{
    if (m_hwnd)
        ::SetTimer(m_hwnd, id, intervalMs, nullptr);
}

HACCEL OvraWindow::LoadAccelerators(const char* table)
{
    return m_accelerators = LoadAcceleratorsA(m_instance, table);
}

bool OvraWindow::TranslateAccelerator(MSG* message)
{
    return m_accelerators && TranslateAcceleratorA(m_hwnd, m_accelerators, message);
}

void OvraWindow::SetResizable(bool horizontally, bool vertically)
{
    m_sizeLimits = {m_sizeLimits.initial, horizontally, vertically};
}

void OvraWindow::SetIcon(int resourceId)
{
    if (m_hwnd)
        m_icons.Set(m_hwnd, m_instance, resourceId);
}

bool OvraWindow::SetRegionRect(const RECT& rect, bool redraw)
{
    const bool set = SetRectangularRegion(m_hwnd, rect, redraw);
    if (set)
        m_snapFrame = rect;
    return set;
}

} // namespace ovra::v4
