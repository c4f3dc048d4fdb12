/*
 * Lets the user set the main window's transparency and scale with two bars, and shows the name of
 * the current skin. The bars write straight to the window, and UpdateControls reads the values
 * back, both after each scroll and on a timer, so the window and not the page holds the true
 * state. The skin's name is asked for by message each time. What OnInitDialog records in
 * m_atOpening is what OnCancel restores.
 */
#include "Frontpanel/PrismConfig.h"

#include "Base/File.h"
#include "Framework/Messages/PluginMessages.h"
#include "Framework/Windows/Controls.h"
#include "Frontpanel/Resource.h"

#include <commctrl.h>

#include <cmath>

namespace ovra {
namespace {

// The skin can also change through the chooser or another component while the page is open.
constexpr UINT_PTR kPollTimer = 1630;
constexpr UINT kPollIntervalMs = 100;

constexpr Address kToFrontpanel{destination::kUserComponents, kMainInterfaceComponent};

// Pulls a percentage within 10 of a round value onto it, ends included: 93 and 110 become 100,
// while 111 stays. The round values lie at least 50 apart, so no more than one can match.
int SnapScale(int percent)
{
    constexpr int kReach = 10;
    for (const int round : {50, 100, 200, 300, 400})
    {
        if (std::abs(percent - round) <= kReach)
            return round;
    }
    return percent;
}

} // namespace

PrismConfig::PrismConfig(ComponentConfig& config, OvraWindowSkinned& mainWindow)
    : ComponentConfigWindow(mainWindow.GetHost().GetCore(), config), m_mainWindow(mainWindow)
{}

bool PrismConfig::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    SetTimer(kPollTimer, kPollIntervalMs);
    // The ranges come before any position is set, since a track bar limits its position to its
    // range and would cut an alpha of 255 to its default maximum of 100.
    SetUpBar(IDC_TRANSPARENCY, 15, 255, 10);
    SetUpBar(IDC_SCALE, 10, 500, 50);
    m_atOpening = {AskInterfaceName(), m_mainWindow.GetTargetAlpha(), m_mainWindow.GetScale()};
    return ComponentConfigWindow::OnInitDialog(window, wParam, lParam);
}

bool PrismConfig::OnCommand(HWND window, int id, HWND control, int code)
{
    if (id == IDC_INTERFACE_FILE) // only ever the echo of UpdateControls
        return false;
    if (id == IDC_BROWSE_INTERFACES)
        m_host.SendTo(kToFrontpanel, msg::kBrowseInterfaces);
    else if (id == IDC_RESET_POSITION)
        m_mainWindow.CenterOnWorkArea();
    return ComponentConfigWindow::OnCommand(window, id, control, code);
}

bool PrismConfig::OnTimer(UINT_PTR id)
{
    if (id == kPollTimer)
        UpdateControls();
    return ComponentConfigWindow::OnTimer(id);
}

bool PrismConfig::OnHScroll(HWND control, int, int)
{
    // The scale bar counts in percent and the window in factors, so 150 becomes 1.5.
    const int id = GetDlgCtrlID(control);
    if (id == IDC_TRANSPARENCY)
        m_mainWindow.SetTargetAlpha(GetBarPosition(id));
    else if (id == IDC_SCALE)
        m_mainWindow.SetScale(static_cast<float>(SnapScale(GetBarPosition(id))) / 100);
    else
        return false;
    // Moves the thumb to the value the window now has: dragged to 107, the scale snaps to 1.0 and
    // the thumb goes to 100.
    UpdateControls();
    return true;
}

bool PrismConfig::OnCancel()
{
    m_mainWindow.SetTargetAlpha(m_atOpening.alpha);
    m_mainWindow.SetScale(m_atOpening.scale);
    // The skin is loaded again only if it has changed since the page opened, which spares a
    // needless reload.
    if (AskInterfaceName() != m_atOpening.interfaceName)
        m_mainWindow.RequestInterfaceLoad(m_atOpening.interfaceName, {.offerInstall = false});
    return ComponentConfigWindow::OnCancel();
}

void PrismConfig::UpdateControls()
{
    const HWND field = GetItem(IDC_INTERFACE_FILE);
    // Runs at every poll, so the text is replaced only when the path differs; otherwise the user's
    // selection in the field would be lost ten times a second.
    if (const std::wstring name = AskInterfaceName(); !IsSamePath(WindowTextOf(field), name))
    {
        SetWindowTextW(field, name.c_str());
        // Equal start and end select nothing and put the caret behind the last character.
        SendMessageW(field, EM_SETSEL, name.size(), static_cast<LPARAM>(name.size()));
    }
    MoveBar(IDC_TRANSPARENCY, m_mainWindow.GetTargetAlpha());
    // Rounded and not cut off, so that a factor just below its percentage does not move the thumb
    // down by one.
    MoveBar(IDC_SCALE, std::lround(m_mainWindow.GetScale() * 100));
}

std::wstring PrismConfig::AskInterfaceName() const
{
    PathText name;
    m_host.SendTo(kToFrontpanel, msg::kGetLastInterface, msg::kGetLastInterface.value(name));
    return name.ToString();
}

void PrismConfig::SetUpBar(int id, int lowest, int highest, int tickEvery) const
{
    // Both limits share one LPARAM at 16 bits each, which is ample for the highest value used
    // here, 500.
    SendMessageW(GetItem(id), TBM_SETRANGE, TRUE, MAKELPARAM(lowest, highest));
    SendMessageW(GetItem(id), TBM_SETTICFREQ, tickEvery, 0);
}

void PrismConfig::MoveBar(int id, int position) const
{
    // Skipping an unchanged position avoids a redraw at each poll. TBM_SETPOS sends no scroll
    // message, so this does not lead back into OnHScroll.
    if (GetBarPosition(id) != position)
        SendMessageW(GetItem(id), TBM_SETPOS, TRUE, position);
}

int PrismConfig::GetBarPosition(int id) const
{
    return static_cast<int>(SendMessageW(GetItem(id), TBM_GETPOS, 0, 0));
}

} // namespace ovra
