#include "Config/OvraAboutDlg.h"

#include "Base/Text.h"
#include "BuildSettings.h"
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
    m_titleFont = GiveFont(IDC_ABOUT_NAME, 14);
    m_versionFont = GiveFont(IDC_ABOUT_VERSION, 10);
    m_creditFont = GiveFont(IDC_ABOUT_CREDIT, 12);

    const std::wstring version =
        FormatString(L"Version %d.%d (build %d)", build::kVersionMajor, build::kVersionMinor, build::kVersionPatch);
    SetDlgItemTextW(window, IDC_ABOUT_VERSION, version.c_str());

    const std::wstring maker = WindowTextOf(GetItem(IDC_ABOUT_MAKER)).append(L"   ").append(build::kHomePage);
    SetDlgItemTextW(window, IDC_ABOUT_MAKER, maker.c_str());
    return OvraWindow::OnInitDialog(window, wParam, lParam);
}

UniqueFont OvraAboutDlg::GiveFont(int control, int points) const
{
    const int pixels = MulDiv(points, GetDeviceCaps(ScopedWindowDC{m_hwnd}.get(), LOGPIXELSY), 72);
    UniqueFont font{CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_CHARACTER_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial")};
    SendMessageW(GetItem(control), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    return font;
}

} // namespace ovra
