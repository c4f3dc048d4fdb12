/*
 * Sets up module and dialog template at construction, and turns on the themed background before
 * the base class finishes the initialisation.
 */
#include "Config/OvraConfigBaseDlg.h"

#include "Core/OvraCore.h"

namespace ovra {

OvraConfigBaseDlg::OvraConfigBaseDlg(OvraCore& core, int dialogId) : OvraWindow(&core), m_core(core)
{
    SetInstance(core.GetInstance());
    SetDialogId(dialogId);
}

bool OvraConfigBaseDlg::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    EnableThemeTexture();
    return OvraWindow::OnInitDialog(window, wParam, lParam);
}

} // namespace ovra
