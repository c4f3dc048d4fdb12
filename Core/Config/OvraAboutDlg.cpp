/*
 * Fills in the about box when it opens: heading fonts, the version from the build settings, and
 * the home page.
 */
#include "Config/OvraAboutDlg.h"

#include "Base/Text.h"
#include "BuildSettings.h"
#include "Config/DialogFont.h"
#include "Framework/Windows/Controls.h"
#include "Resources/ResourceIds.h"

namespace ovra {

OvraAboutDlg::OvraAboutDlg(OvraCoreBase& core) : OvraWindow(&core)
{
    SetInstance(core.GetInstance());
    SetDialogId(IDD_ABOUT);
    m_paintBackground = true;
}

bool OvraAboutDlg::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    // The fonts are held in members because a control does not own the font it draws with.
    m_titleFont = GiveHeadingFont(GetItem(IDC_ABOUT_NAME), 14);
    m_versionFont = GiveHeadingFont(GetItem(IDC_ABOUT_VERSION), 10);
    m_creditFont = GiveHeadingFont(GetItem(IDC_ABOUT_CREDIT), 12);

    const std::wstring version =
        FormatString(L"Version %d.%d (build %d)", build::kVersionMajor, build::kVersionMinor, build::kVersionPatch);
    SetDlgItemTextW(window, IDC_ABOUT_VERSION, version.c_str());

    // The maker's text comes from the dialog template and is only added to, so this must run once
    // for each created window.
    const std::wstring maker = WindowTextOf(GetItem(IDC_ABOUT_MAKER)).append(L"   ").append(build::kHomePage);
    SetDlgItemTextW(window, IDC_ABOUT_MAKER, maker.c_str());
    return OvraWindow::OnInitDialog(window, wParam, lParam);
}

} // namespace ovra
