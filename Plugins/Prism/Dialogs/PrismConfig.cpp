/*
 * Keeps an options page in step with a window that can also change from elsewhere. A timer calls
 * UpdateControls ten times a second, which reads the skin from the host and the opacity from the
 * window. In the other direction, the slider and the buttons act directly on the window or the
 * host, and no value is kept here.
 */
#include "Prism/Dialogs/PrismConfig.h"

#include "Base/Text.h"
#include "Prism/PlayerWords.h"
#include "Prism/Resource.h"

#include <commctrl.h>

namespace ovra::v4 {
namespace {

// The chooser can change the skin while the page is open.
constexpr UINT_PTR kRefreshTimer = 1630;
constexpr UINT kRefreshIntervalMs = 100;

constexpr int kLeastOpacity = 15; // a window that cannot be seen at all could not be found again
constexpr int kOpacityPage = 10;

} // namespace

bool PrismConfig::OnInitDialog()
{
    SetTimer(kRefreshTimer, kRefreshIntervalMs);
    SendMessageA(GetItem(IDC_OPACITY), TBM_SETRANGE, TRUE, MAKELPARAM(kLeastOpacity, PrismWindow::kOpaque));
    SendMessageA(GetItem(IDC_OPACITY), TBM_SETPAGESIZE, 0, kOpacityPage);
    return ComponentConfigWindow::OnInitDialog();
}

bool PrismConfig::OnCommand(int id, HWND control, int code)
{
    if (id == IDC_BROWSE)
        m_host.Send(word::kBrowseInterfaces);
    else if (id == IDC_RESET_POSITION)
        m_window->CenterOnWorkArea();
    return id != IDC_SKIN_PATH && ComponentConfigWindow::OnCommand(id, control, code); // the field only echoes
}

bool PrismConfig::OnTimer(UINT_PTR id)
{
    if (id == kRefreshTimer)
        UpdateControls();
    return false;
}

bool PrismConfig::OnHScroll(HWND control, int, int)
{
    if (control != GetItem(IDC_OPACITY))
        return false;
    // The position is asked of the slider, because the one in a scroll message is valid only while
    // the thumb is dragged or dropped.
    m_window->SetTargetOpacity(static_cast<int>(SendMessageA(control, TBM_GETPOS, 0, 0)));
    return true;
}

void PrismConfig::UpdateControls()
{
    const std::string skin = m_host.Ask(word::kGetLastInterface).ToString();
    Text shown;
    GetDlgItemTextA(m_hwnd, IDC_SKIN_PATH, shown.bytes, sizeof shown.bytes);
    // The field is written only on a difference; otherwise the timer would undo a selection that
    // the user makes in it.
    if (!EqualsNoCase(shown.ToString(), skin))
    {
        SetDlgItemTextA(m_hwnd, IDC_SKIN_PATH, skin.c_str());
        SendMessageA(GetItem(IDC_SKIN_PATH), EM_SETSEL, skin.size(), std::ssize(skin));
    }
    // TBM_SETPOS sends no scroll message, so this does not come back through OnHScroll.
    SendMessageA(GetItem(IDC_OPACITY), TBM_SETPOS, TRUE, m_window->GetTargetOpacity());
}

} // namespace ovra::v4
