// The configuration window's tab control and its pages. A page has a window only while its tab is selected, so every
// selection builds it anew from the current settings.
#pragma once

#include "Config/OvraConfigBaseDlg.h"

#include <commctrl.h>

#include <memory>
#include <vector>

namespace ovra {

class ConfigTabs
{
public:
    // Pages become siblings of the tab control.
    ConfigTabs(HINSTANCE instance, HWND tabControl);
    ConfigTabs(const ConfigTabs&) = delete;
    ConfigTabs& operator=(const ConfigTabs&) = delete;
    ~ConfigTabs() { ClosePages(); }

    void AddPage(std::wstring title, int iconId, std::unique_ptr<OvraConfigBaseDlg> page);

    // An index without a tab does nothing.
    void SelectTab(int index);
    int GetSelectedTab() const { return TabCtrl_GetCurSel(m_control); }

    // Null when no page is shown.
    OvraConfigBaseDlg* GetCurrentPage() const { return m_current; }
    void ClosePages();

private:
    static void FreeImages(HIMAGELIST images) { ImageList_Destroy(images); }
    void Place(HWND page) const;

    HINSTANCE m_instance;
    HWND m_control;
    Unique<HIMAGELIST, FreeImages> m_images;
    std::vector<std::unique_ptr<OvraConfigBaseDlg>> m_pages; // in the order of their tabs
    OvraConfigBaseDlg* m_current = nullptr;
};

} // namespace ovra
