#include "Prism/Framework/ComponentConfigWindow.h"

namespace ovra::v4 {

bool ComponentConfigWindow::OnInitDialog()
{
    const bool handled = OvraWindow::OnInitDialog();
    LoadSettings();
    SetIcon(kModuleIcon);
    return handled;
}

bool ComponentConfigWindow::OnCommand(int id, HWND control, int code)
{
    if (id == IDOK)
        SaveSettings();
    UpdateControls();
    return OvraWindow::OnCommand(id, control, code);
}

} // namespace ovra::v4
