/*
 * Ties the page's controls to the stored settings and to the running player. ShowStoredSettings
 * runs once on opening, while ShowLiveState runs again on each timer tick and after a check box
 * changes. A box the user types in therefore belongs in the former, or a tick would overwrite the
 * text. Input goes the other way through the handlers, to the settings, the player or both.
 * OnCommand acts only while m_filled is set, that is, between the filling of the page and its
 * destruction.
 */
#include "Config/Pages/OvraConfigCoreDlg.h"

#include "Base/Numbers.h"
#include "Base/Text.h"
#include "Config/OvraConfigWindow.h"
#include "Config/Pages/PageControls.h"
#include "Core/OvraCore.h"
#include "Framework/Windows/Controls.h"
#include "Resources/PageIds.h"

#include <cmath>

namespace ovra {
namespace {

constexpr UINT_PTR kRefreshTimer = 1630;
constexpr UINT kRefreshMs = 100;

constexpr std::wstring_view kScrollSpeed = L"Core.TrackScrollSpeed";
constexpr int kNormalScrollSpeed = 40;
// With a normal speed of 40, the positions 38 to 42 all land on 40.
constexpr int kScrollSpeedSnap = 2;
// Balance positions from -9 to 9 count as the middle.
constexpr int kBalanceSnap = 9;
constexpr int kMaxFormatLength = 259;

// The boxes whose state is stored as it stands. OnCheckBox looks up the setting here, and adds
// what has to happen at once for two of them.
constexpr std::pair<int, std::wstring_view> kCheckBoxes[] = {
    {IDC_AUTOPLAY, core_setting::kAutoplay},
    {IDC_AUTO_UPDATE, core_setting::kAutoUpdate},
    {IDC_AUTO_UPDATE_BETA, core_setting::kAutoUpdateBeta},
    {IDC_CROSSFADE, core_setting::kCrossfade},
    {IDC_TASKBAR_BUTTON, core_setting::kShowInTaskbar},
};

// Cut towards zero, but not by a float's error: 0.53 is a hair less than that, and its bar could never step past 52.
int PercentOf(float level)
{
    // The nudge takes the sign of the level and so points away from zero on both sides: -0.53
    // gives -53, just as 0.53 gives 53.
    return static_cast<int>(level * 100 + std::copysign(0.001f, level));
}

// The bar's position, once it has jumped to the middle if it was within reach of that.
int Snap(HWND bar, int middle, int reach)
{
    if (std::abs(TrackPositionOf(bar) - middle) <= reach)
        SetTrackPosition(bar, middle);
    return TrackPositionOf(bar);
}

} // namespace

OvraConfigCoreDlg::OvraConfigCoreDlg(OvraCore& core, OvraPlayer& player)
    : OvraConfigBaseDlg(core, IDD_SETTINGS_PAGE), m_player(player), m_config(core), m_help(core)
{}

bool OvraConfigCoreDlg::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    Edit_LimitText(GetItem(IDC_TITLE_FORMAT), kMaxFormatLength);
    // The ranges come before the positions, since a track bar confines a position to the range it
    // has at that moment.
    SetUpTrackBar(GetItem(IDC_VOLUME), 0, 100, 12);
    SetUpTrackBar(GetItem(IDC_BALANCE), -100, 100, 12);
    SetUpTrackBar(GetItem(IDC_SCROLL_SPEED), 4, 80, 2);
    ShowStoredSettings();
    ShowLiveState();
    m_filled = true;
    SetTimer(kRefreshTimer, kRefreshMs);
    return OvraConfigBaseDlg::OnInitDialog(window, wParam, lParam);
}

bool OvraConfigCoreDlg::OnDestroy(HWND window)
{
    // Notifications that the controls send while they are torn down must not be taken for input.
    m_filled = false;
    m_help.Close();
    return OvraConfigBaseDlg::OnDestroy(window);
}

void OvraConfigCoreDlg::ShowStoredSettings()
{
    const std::wstring format = m_config.GetValue(core_setting::kTrackTitleFormat);
    SetDlgItemTextW(m_hwnd, IDC_TITLE_FORMAT, format.empty() ? kDefaultTitleFormat : format.c_str());

    const std::wstring speed = m_config.GetValue(kScrollSpeed);
    SetTrackPosition(GetItem(IDC_SCROLL_SPEED), speed.empty() ? kNormalScrollSpeed : ParseInt(speed));

    SetDlgItemInt(m_hwnd, IDC_CROSSFADE_TIME, m_player.GetCrossfadeTime(), FALSE);
    SetChecked(IDC_AUTOPLAY, m_config.ValueEquals(core_setting::kAutoplay, L"true"));
    SetChecked(IDC_AUTO_UPDATE_BETA, m_config.ValueEquals(core_setting::kAutoUpdateBeta, L"true"));
    // This box shows what the window really does, not what is stored.
    SetChecked(IDC_TASKBAR_BUTTON, m_core.GetAppWindow().IsTaskbarButtonShown());
}

void OvraConfigCoreDlg::ShowLiveState()
{
    SetTrackPosition(GetItem(IDC_VOLUME), PercentOf(m_player.GetVolume()));
    SetTrackPosition(GetItem(IDC_BALANCE), PercentOf(m_player.GetBalance()));

    // A fresh profile has stored nothing, and then the player's own choice shows.
    const std::wstring crossfade = m_config.GetValue(core_setting::kCrossfade);
    const bool crossfading = crossfade.empty() ? m_player.GetCrossfade() : EqualsNoCase(crossfade, L"true");
    SetChecked(IDC_CROSSFADE, crossfading);
    EnableItem(IDC_CROSSFADE_TIME, crossfading);

    const bool automatic = m_config.ValueEquals(core_setting::kAutoUpdate, L"true");
    SetChecked(IDC_AUTO_UPDATE, automatic);
    EnableItem(IDC_AUTO_UPDATE_BETA, automatic);

    const HWND button = GetItem(IDC_CHECK_NOW);
    const bool checking = m_core.GetConfigWindow().GetUpdateCheck().IsRunning();
    // Equal values mean that the button is out of date: a check is running and it is enabled, or
    // none is and it is disabled. Otherwise it is left alone, so that it is not redrawn at every
    // tick.
    if (checking == (IsWindowEnabled(button) != FALSE))
    {
        if (GetFocus() == button) // a disabled control would take the keyboard with it
            SendMessageW(m_parent, WM_NEXTDLGCTL, 0, FALSE);
        SetWindowTextW(button, checking ? L"Checking..." : L"&Check Now");
        EnableWindow(button, !checking);
    }
}

bool OvraConfigCoreDlg::OnTimer(UINT_PTR id)
{
    if (id != kRefreshTimer)
        return OvraConfigBaseDlg::OnTimer(id);
    ShowLiveState();
    return true;
}

bool OvraConfigCoreDlg::OnHScroll(HWND control, int, int)
{
    switch (GetDlgCtrlID(control))
    {
    case IDC_VOLUME:
        m_host.Tell(msg::kSetVolume, TrackPositionOf(control) / 100.0f);
        break;
    case IDC_BALANCE:
        // The bar runs from -100 to 100 and the message takes a fraction: -50 is sent as -0.5,
        // while -7 snaps and is sent as 0.
        m_host.Tell(msg::kSetBalance, Snap(control, 0, kBalanceSnap) / 100.0f);
        break;
    case IDC_SCROLL_SPEED:
        m_config.SetValue(kScrollSpeed, std::to_wstring(Snap(control, kNormalScrollSpeed, kScrollSpeedSnap)));
        break;
    }
    return true;
}

bool OvraConfigCoreDlg::OnCommand(HWND, int id, HWND control, int code)
{
    // Setting a box's text sends EN_CHANGE like typing does. Without this test, opening the page
    // would store the default title format as if the user had entered it.
    if (!m_filled)
        return false;
    switch (id)
    {
    case IDC_TITLE_FORMAT:
        if (code == EN_CHANGE)
            OnTitleFormatChanged();
        break;
    case IDC_TITLE_HELP:
        m_help.SetParent(m_hwnd);
        m_help.Create(false, true);
        break;
    case IDC_CROSSFADE_TIME:
        OnCrossfadeTimeEdited(code);
        break;
    case IDC_CHECK_NOW:
        m_core.GetConfigWindow().GetUpdateCheck().CheckForUpdates(UpdateCheck::Trigger::Manual);
        ShowLiveState();
        break;
    default:
        // Commands from menus and accelerators carry no control. Other controls may pass, as an id
        // that is not in the table changes no setting.
        if (control)
            OnCheckBox(id);
    }
    return true;
}

void OvraConfigCoreDlg::OnCheckBox(int id)
{
    const bool checked = IsChecked(id);
    // The setting has to be stored before ShowLiveState below, which reads the crossfade and
    // update boxes back from the settings and would otherwise undo the click.
    for (const auto& [box, setting] : kCheckBoxes)
    {
        if (box == id)
            m_config.SetValue(setting, BoolText(checked));
    }
    if (id == IDC_CROSSFADE)
        m_player.SetCrossfade(checked);
    else if (id == IDC_TASKBAR_BUTTON)
        m_core.GetAppWindow().SetTaskbarButton(checked);
    ShowLiveState();
}

void OvraConfigCoreDlg::OnTitleFormatChanged()
{
    const std::wstring format = WindowTextOf(GetItem(IDC_TITLE_FORMAT));
    if (format.empty())
    {
        // The nested call stores the default and passes it to the player, so nothing is left to do
        // here. The default itself must not be empty, or the calls would never end.
        SetDlgItemTextW(m_hwnd, IDC_TITLE_FORMAT, kDefaultTitleFormat); // which comes back here
        return;
    }
    m_player.SetTitleFormat(format);
    m_config.SetValue(core_setting::kTrackTitleFormat, format);
    m_core.ReadLoadedFileTags();
}

// The box keeps what is being typed, and is corrected only when the user leaves it.
void OvraConfigCoreDlg::OnCrossfadeTimeEdited(int code)
{
    const std::wstring text = WindowTextOf(GetItem(IDC_CROSSFADE_TIME));
    if (code == EN_KILLFOCUS)
    {
        // Writing the corrected number sends EN_CHANGE, so it is also stored, in place of what was
        // typed.
        SetDlgItemInt(m_hwnd, IDC_CROSSFADE_TIME, ClampCrossfadeTime(text), FALSE);
    }
    else if (code == EN_CHANGE && !text.empty())
    {
        // The raw text is stored while the player gets the clamped time. An empty box changes
        // neither, so the user can clear it and type a new number.
        m_config.SetValue(core_setting::kCrossfadeTime, text);
        m_player.SetCrossfadeTime(ClampCrossfadeTime(text));
    }
}

} // namespace ovra
