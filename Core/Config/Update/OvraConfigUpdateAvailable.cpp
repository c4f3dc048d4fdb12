/*
 * Fills the dialog from the update it was given and hands the link to the shell once the button is
 * pressed, provided it is a web address.
 */
#include "Config/Update/OvraConfigUpdateAvailable.h"

#include "Base/Text.h"
#include "Config/DialogFont.h"
#include "Resources/DialogIds.h"

namespace ovra {

bool IsWebAddress(std::wstring_view link)
{
    return StartsWithNoCase(link, L"http://") || StartsWithNoCase(link, L"https://");
}

OvraConfigUpdateAvailable::OvraConfigUpdateAvailable(OvraCoreBase& core, AvailableUpdate update)
    : OvraWindow(&core), m_update(std::move(update))
{
    SetInstance(core.GetInstance());
    SetDialogId(IDD_UPDATE_AVAILABLE);
}

bool OvraConfigUpdateAvailable::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    // Kept as a member because a control goes on using its font without owning it.
    m_font = GiveHeadingFont(GetItem(IDC_UPDATE_VERSION), 14);
    SetDlgItemTextW(window, IDC_UPDATE_VERSION, (L"Latest Version: " + m_update.version).c_str());

    std::wstring bullets = L" * " + m_update.changes;
    // Only line breaks get a bullet here, so the first one is put in front above: "a\r\nb" becomes
    // " * a\r\n * b".
    ReplaceAll(bullets, L"\r\n", L"\r\n * ");
    SetDlgItemTextW(window, IDC_UPDATE_CHANGES, bullets.c_str());
    return OvraWindow::OnInitDialog(window, wParam, lParam);
}

bool OvraConfigUpdateAvailable::OnCommand(HWND window, int id, HWND control, int code)
{
    if (id != IDC_GET_UPDATE)
        return OvraWindow::OnCommand(window, id, control, code);
    // A refused link opens nothing, yet the button still ends in OnOK.
    if (IsWebAddress(m_update.link))
        ShellExecuteW(window, nullptr, m_update.link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return OnOK();
}

} // namespace ovra
