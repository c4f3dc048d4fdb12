#include "Config/Dialogs/OvraInstallPluginDlg.h"

#include "Resources/DialogIds.h"
#include "Shell/PluginPackage.h"

#include <windowsx.h>

namespace ovra {

OvraInstallPluginDlg::OvraInstallPluginDlg(OvraCoreBase& core, std::wstring package, std::function<void()> onInstalled)
    : OvraWindow(&core), m_packagePath(std::move(package)), m_onInstalled(std::move(onInstalled))
{
    SetInstance(core.GetInstance());
    SetDialogId(IDD_INSTALL_PLUGIN);
}

bool OvraInstallPluginDlg::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    for (const std::wstring& name : ListPluginPackage(m_packagePath))
        ListBox_AddString(GetItem(IDC_PACKAGE_FILES), name.c_str());
    return OvraWindow::OnInitDialog(window, wParam, lParam);
}

bool OvraInstallPluginDlg::OnOK()
{
    InstallPluginFile(m_packagePath, m_hwnd);
    m_onInstalled();
    return OvraWindow::OnOK();
}

} // namespace ovra
