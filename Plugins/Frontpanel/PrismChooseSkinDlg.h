// The skin chooser: the installed skins, or the documents of one pack, as a grid of pictures from which one is loaded,
// located or deleted. The object outlives its window, which is made anew each time.
#pragma once

#include "PluginKit/ComponentConfig.h"
#include "PluginKit/Skinned/OvraWindowSkinned.h"
#include "SkinFiles/Previews/SkinListBox.h"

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
    bool OnContextMenu(HWND control, int screenX, int screenY) override;
    bool OnNotify(HWND window, NMHDR& header) override;
    bool OnDrawItem(int id, const DRAWITEMSTRUCT& item) override;
    bool OnOK() override;
    bool TranslateAccelerator(MSG* message) override;
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void LoadSettings() override;
    void SaveSettings() override;

    // An empty name shows all skins.
    void ShowPack(std::wstring packName);
    void ShowAllSkins();
    void FillList();
    void SetTabs() const;
    void UpdateLoadButton();
    bool IsShowingPack() const { return !m_shownPack.empty(); }

    void LoadSkin();
    void ViewSkinPack();
    void LocateInExplorer();
    void DeleteSkin();
    void OpenSkinsPage();

    ComponentConfig& m_config;
    OvraWindowSkinned& m_mainWindow;

    // While the window exists.
    std::wstring m_skinFolder;
    std::wstring m_userFolder;
    std::wstring m_shownPack;
    std::optional<SkinListBox> m_list;
};

} // namespace ovra
