// Frontpanel's options page. Its bars act on the main window at once; Cancel puts back what the page found.
#pragma once

#include "PluginKit/ComponentConfigWindow.h"
#include "PluginKit/Skinned/OvraWindowSkinned.h"

namespace ovra {

class PrismConfig : public ComponentConfigWindow
{
public:
    PrismConfig(ComponentConfig& config, OvraWindowSkinned& mainWindow);

private:
    struct Look
    {
        std::wstring interfaceName;
        int alpha = 255;
        float scale = 1.0f;
    };

    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(HWND window, int id, HWND control, int code) override;
    bool OnTimer(UINT_PTR id) override;
    bool OnHScroll(HWND control, int code, int position) override;
    bool OnCancel() override;
    void UpdateControls() override;

    std::wstring AskInterfaceName() const;
    void SetUpBar(int id, int lowest, int highest, int tickEvery) const;
    void MoveBar(int id, int position) const;
    int GetBarPosition(int id) const;

    OvraWindowSkinned& m_mainWindow;
    Look m_atOpening;
};

} // namespace ovra
