// Shows what a plug-in package holds, and installs it only when the user says so.
#pragma once

#include "Framework/Windows/OvraWindow.h"

#include <functional>

namespace ovra {

class OvraInstallPluginDlg final : public OvraWindow
{
public:
    OvraInstallPluginDlg(OvraCoreBase& core, std::wstring package, std::function<void()> onInstalled);

    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;

private:
    std::wstring m_packagePath;
    std::function<void()> m_onInstalled;
};

} // namespace ovra
