/*
 * Lists the file types the player supports and switches their association with the program, one by
 * one or all together. Each row is an index into m_types, and its icon comes from m_icons, which
 * is keyed by icon location. After a toggle the icons are completed and the rows redrawn, without
 * filling the list again. The integration boxes are separate from the list and act at once.
 */
#include "Config/Pages/OvraConfigFileTypeDlg.h"

#include "Core/OvraCore.h"
#include "Resources/PageIds.h"
#include "Shell/Elevation.h"
#include "Shell/FileTypeList.h"
#include "Shell/ShellIntegration.h"

#include <commctrl.h>

#include <algorithm>

namespace ovra {
namespace {

constexpr std::pair<int, Integration> kIntegrationBoxes[] = {
    {IDC_INTEGRATE_EXPLORER, Integration::Explorer},
    {IDC_INTEGRATE_KEYBOARD, Integration::NativeMediaPlayers},
    {IDC_INTEGRATE_AUTOPLAY, Integration::AutoPlayMenu},
};

bool NeedsElevation(const FileAssociation& type)
{
    // Only an association made for the whole machine calls for administrator rights, so a type can
    // be switched without them otherwise.
    return type.IsAssociatedMachineWide() && !g_elevation.isAdministrator();
}

void ShowShield(HWND button, bool shown)
{
    SendMessageW(button, BCM_SETSHIELD, 0, shown);
}

} // namespace

OvraConfigFileTypeDlg::OvraConfigFileTypeDlg(OvraCore& core) : ListPage(core, IDD_FILE_TYPES_PAGE, IDC_TYPE_LIST) {}

bool OvraConfigFileTypeDlg::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    const bool result = ListPage::OnInitDialog(window, wParam, lParam);
    const OvraPlayer* player = m_core.GetPlayer();
    // Without a player the list is built from no formats at all.
    m_types = BuildExtensionList(player ? player->GetSupportedFormats() : FormatList{});
    // The state of each type has to be read before the icons are loaded and the rows described, as
    // both depend on it.
    std::ranges::for_each(m_types, &FileAssociation::Refresh);
    LoadIcons();
    ShowRows(m_types.size());

    for (const auto& [box, integration] : kIntegrationBoxes)
        SetChecked(box, IsIntegrationOn(CoreConfig{m_core}, integration));
    ShowShield(GetItem(IDC_TYPE_TOGGLE_ALL), !g_elevation.isAdministrator());
    return result;
}

void OvraConfigFileTypeDlg::LoadIcons()
{
    for (const FileAssociation& type : m_types)
    {
        // Types with the same location share one icon. A location already tried is not tried
        // again, so this can be called after each change and loads only what is new.
        if (!m_icons.contains(type.GetIconLocation()))
            m_icons.emplace(type.GetIconLocation(), LoadIconFromLocation(type.GetIconLocation()));
    }
}

RowLook OvraConfigFileTypeDlg::DescribeRow(std::size_t record) const
{
    const FileAssociation& type = m_types[record];
    // A plain lookup, since this method is const and must not add an entry. A location not yet
    // loaded gives a row without an icon.
    const auto icon = m_icons.find(type.GetIconLocation());
    return {.state = type.IsAssociated() ? RowLook::State::Active : RowLook::State::Inactive,
            .icon = icon == m_icons.end() ? nullptr : icon->second.get(),
            .showSwitch = true,
            .title = type.GetExtension(),
            .detail = type.GetDescription()};
}

void OvraConfigFileTypeDlg::UpdateButtons()
{
    const FileAssociation* type = GetSelectedType();
    if (!type)
        return;
    EnableItem(IDC_TYPE_TOGGLE, true);
    EnableItem(IDC_TYPE_TOGGLE_ALL, true);
    SetDlgItemTextW(m_hwnd, IDC_TYPE_TOGGLE, type->IsAssociated() ? L"&Disassociate" : L"&Associate");
    // Both captions follow the selected row: if it is associated, the second button offers to
    // disassociate all, whatever the state of the others.
    SetDlgItemTextW(m_hwnd, IDC_TYPE_TOGGLE_ALL, type->IsAssociated() ? L"&Disassociate All" : L"&Associate All");
    ShowShield(GetItem(IDC_TYPE_TOGGLE), NeedsElevation(*type));
}

FileAssociation* OvraConfigFileTypeDlg::GetSelectedType()
{
    const auto record = GetSelectedRecord();
    // The pointer leads into m_types, so it must not be kept beyond the next OnInitDialog, which
    // builds the list anew.
    return record ? &m_types[*record] : nullptr;
}

bool OvraConfigFileTypeDlg::OnCommand(HWND, int id, HWND, int code)
{
    if (id == IDC_TYPE_LIST && code == LBN_SELCHANGE)
        UpdateButtons();
    else if (id == IDC_TYPE_TOGGLE || (id == IDC_TYPE_LIST && code == LBN_DBLCLK))
        ToggleSelected();
    else if (id == IDC_TYPE_TOGGLE_ALL)
        ToggleAll();

    // The boxes are handled apart from the chain above, and a command that belongs to none of them
    // passes through without effect.
    for (const auto& [box, integration] : kIntegrationBoxes)
    {
        if (id == box)
            SetIntegration(CoreConfig{m_core}, integration, IsChecked(box));
    }
    return true;
}

void OvraConfigFileTypeDlg::ToggleSelected()
{
    FileAssociation* type = GetSelectedType();
    if (!type)
        return;
    const std::wstring extension[] = {type->GetExtension()};
    if (NeedsElevation(*type))
        SetFileAssociationsElevated(extension, false, m_hwnd);
    else
        SetFileAssociations(extension, !type->IsAssociated(), m_hwnd);
    // The type is read again before its icon is looked up, since its icon location may have
    // changed with the association.
    type->Refresh();
    LoadIcons();
    ShowChanges();
}

void OvraConfigFileTypeDlg::ToggleAll()
{
    const FileAssociation* type = GetSelectedType();
    // The selected type decides for all, in line with the button's caption: if it is not
    // associated, all are to be associated.
    SetAllFileAssociations(m_types, type && !type->IsAssociated(), m_hwnd);
    LoadIcons();
    ShowChanges();
}

} // namespace ovra
