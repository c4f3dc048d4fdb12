// The skin chooser: the installed skins, or the documents of one pack, as a grid of pictures from which one is loaded,
// located or deleted. The object outlives its window, which is made anew each time.
#pragma once

#include "PluginKit/ComponentConfig.h"
#include "PluginKit/Skinned/OvraWindowSkinned.h"
#include "SkinFiles/Previews/SkinBrowser.h"

namespace ovra {

class PrismChooseSkinDlg : public OvraWindow
{
public:
    PrismChooseSkinDlg(ComponentConfig& config, OvraWindowSkinned& mainWindow);
    ~PrismChooseSkinDlg() override;

private:
    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;
    bool OnDestroy(HWND window) override;
    bool OnCommand(HWND window, int id, HWND control, int code) override;
    bool OnOK() override;
    bool TranslateAccelerator(MSG* message) override;
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void LoadSettings() override;
    void SaveSettings() override;

    void UpdateLoadButton();
    void Refresh() { m_browser->Refresh(); }
    void LoadSkin();
    void ViewSkinPack();
    void LocateInExplorer();
    void DeleteSkin();
    void OpenSkinsPage();

    ComponentConfig& m_config;
    OvraWindowSkinned& m_mainWindow;
    std::optional<SkinBrowser> m_browser; // while the window exists
};

} // namespace ovra
