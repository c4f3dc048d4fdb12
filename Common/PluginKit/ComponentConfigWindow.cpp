#include "PluginKit/ComponentConfigWindow.h"

namespace ovra {

bool ComponentConfigWindow::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    SetIcon(kModuleIcon);
    return OvraWindow::OnInitDialog(window, wParam, lParam);
}

bool ComponentConfigWindow::OnCommand(HWND window, int id, HWND control, int code)
{
    if (id == IDOK)
        SaveSettings();
    UpdateControls();
    return OvraWindow::OnCommand(window, id, control, code);
}

bool ComponentConfigWindow::OnDestroy(HWND)
{
    ForgetWindow();
    return true;
}

} // namespace ovra
