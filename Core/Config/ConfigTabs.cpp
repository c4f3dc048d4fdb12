/*
 * Tabs and pages share their index: tab 2 belongs to m_pages[2]. Selecting a tab closes the page
 * on show, creates the window of the new one and places it over the control. m_current merely
 * points into m_pages, which owns the pages.
 */
#include "Config/ConfigTabs.h"

#include "Framework/Windows/Controls.h"
#include "Framework/Windows/Geometry.h"

namespace ovra {
namespace {

constexpr int kGapBelowTabs = 6;

} // namespace

ConfigTabs::ConfigTabs(HINSTANCE instance, HWND tabControl)
    : m_instance(instance), m_control(tabControl),
      m_images(ImageList_Create(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), ILC_COLOR32, 0, 1))
{
    TabCtrl_SetImageList(m_control, m_images.get());

    // The page comes first among its siblings, so from the last the Tab key leads into it.
    SetWindowPos(m_control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ConfigTabs::AddPage(std::wstring title, int iconId, std::unique_ptr<OvraConfigBaseDlg> page)
{
    TCITEMW tab{.mask = TCIF_TEXT | TCIF_IMAGE, .pszText = title.data()};
    // The image list keeps a copy of the picture, so the loaded icon may go at the end of this
    // line.
    tab.iImage = ImageList_AddIcon(m_images.get(), LoadSmallIcon(m_instance, iconId).get());
    // A page without a tab is dropped, or the indices of all later pages would be off by one.
    if (TabCtrl_InsertItem(m_control, m_pages.size(), &tab) < 0)
        return;
    page->SetParent(GetParent(m_control));
    m_pages.push_back(std::move(page));
}

void ConfigTabs::SelectTab(int index)
{
    if (index < 0 || index >= std::ssize(m_pages))
        return;
    TabCtrl_SetCurSel(m_control, index);
    // The focus must leave the page before its window is destroyed, or the keyboard would be left
    // without a target.
    if (m_current && IsChild(m_current->GetHwnd(), GetFocus()))
        SetFocus(m_control);
    ClosePages();

    m_current = m_pages[index].get();
    m_current->Create(false, false);
    if (m_current->IsWindow())
        Place(m_current->GetHwnd());
}

// Centred below the row of tabs, and in front of the control, which would otherwise paint over it.
void ConfigTabs::Place(HWND page) const
{
    const RECT tabs = ScreenToClientRect(GetParent(m_control), WindowRectOf(m_control));
    // Tabs at 10 that are 400 wide put a page of 360 at 10 + 40 / 2 = 30.
    const int x = tabs.left + (WidthOf(tabs) - WidthOf(WindowRectOf(page))) / 2;
    const int y = tabs.top + GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYSIZE) + kGapBelowTabs;
    SetWindowPos(page, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void ConfigTabs::ClosePages()
{
    // m_current is cleared first, so whatever Close sets off already finds no current page.
    if (OvraConfigBaseDlg* page = std::exchange(m_current, nullptr))
        page->Close();
}

} // namespace ovra
