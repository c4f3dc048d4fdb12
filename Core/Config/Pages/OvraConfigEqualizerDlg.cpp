/*
 * Keeps the bars and switches in step with the equaliser that answers through the host.
 * ShowPlayerState fetches its state on opening and at each timer tick. Changes go the other way
 * through SendEqualizer, which reads all values back from the controls, so a preset has to be
 * shown on the bars before it can be sent. The page itself stores the switches and the name of the
 * last preset, but not the band values.
 */
#include "Config/Pages/OvraConfigEqualizerDlg.h"

#include "Config/Pages/PageControls.h"
#include "Core/OvraCore.h"
#include "Resources/PageIds.h"

namespace ovra {
namespace {

constexpr UINT_PTR kRefreshTimer = 1630;
constexpr UINT kRefreshMs = 100;

constexpr std::wstring_view kLastPreset = L"Equalizer.LastPreset";
constexpr wchar_t kManualPreset[] = L"Manual";

// A vertical bar counts from the top, so its position is this less the band's value.
constexpr int kBandMaximum = 100;

} // namespace

OvraConfigEqualizerDlg::OvraConfigEqualizerDlg(OvraCore& core)
    : OvraConfigBaseDlg(core, IDD_EQUALIZER_PAGE), m_config(core), m_presets(core.GetFolders().userData)
{}

bool OvraConfigEqualizerDlg::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    // The bars are addressed by counting up from the first, so their resource ids must be
    // consecutive and in band order.
    for (int band = 0; band < OvraPlayer::kBandCount; ++band)
        SetUpTrackBar(GetItem(IDC_FIRST_BAND + band), 0, kBandMaximum, 10);
    ShowPlayerState();
    FillPresetList();
    SetTimer(kRefreshTimer, kRefreshMs);
    return OvraConfigBaseDlg::OnInitDialog(window, wParam, lParam);
}

bool OvraConfigEqualizerDlg::OnTimer(UINT_PTR id)
{
    if (id != kRefreshTimer)
        return OvraConfigBaseDlg::OnTimer(id);
    ShowPlayerState();
    return true;
}

bool OvraConfigEqualizerDlg::OnCommand(HWND, int id, HWND control, int code)
{
    if (id == IDC_PRESETS && code == CBN_SELCHANGE)
    {
        LoadPreset();
    }
    else if (control && (id == IDC_EQUALIZER_ON || id == IDC_COMPRESSOR))
    {
        m_config.SetValue(id == IDC_COMPRESSOR ? core_setting::kCompressorOn : core_setting::kEqualizerOn,
                          BoolText(IsChecked(id)));
        SendEqualizer();
    }
    return true;
}

bool OvraConfigEqualizerDlg::OnVScroll(HWND, int, int)
{
    // A bar moved by hand no longer matches the preset. "Manual" is looked up like any other name,
    // so the selection and the stored name change only if the list has such an entry.
    if (SelectPreset(kManualPreset))
        m_config.SetValue(kLastPreset, kManualPreset);
    SendEqualizer();
    return true;
}

void OvraConfigEqualizerDlg::ShowPlayerState()
{
    using namespace msg::Equalizer;
    // The request fills these variables through the references it carries. Should nothing answer,
    // the bars show 0 and both switches are off.
    EqualizerBands bands{};
    bool enabled = false;
    bool compressor = false;
    m_host.Send(kGet, kValues(bands), kEnabled(enabled), kCompressor(compressor));
    ShowBands(bands);
    SetChecked(IDC_EQUALIZER_ON, enabled);
    SetChecked(IDC_COMPRESSOR, compressor);
}

void OvraConfigEqualizerDlg::ShowBands(const EqualizerBands& bands)
{
    // The value 70 puts the bar at position 30, and SendEqualizer turns 30 back into 70.
    for (int id = IDC_FIRST_BAND; const int value : bands)
        SetTrackPosition(GetItem(id++), kBandMaximum - value);
}

void OvraConfigEqualizerDlg::SendEqualizer() const
{
    using namespace msg::Equalizer;
    EqualizerBands bands;
    for (int id = IDC_FIRST_BAND; int& value : bands)
        value = kBandMaximum - TrackPositionOf(GetItem(id++));
    m_host.Send(kSet, kEnabled(IsChecked(IDC_EQUALIZER_ON)), kCompressor(IsChecked(IDC_COMPRESSOR)), kValues(bands));
}

void OvraConfigEqualizerDlg::FillPresetList()
{
    const HWND list = GetItem(IDC_PRESETS);
    for (const std::wstring& name : m_presets.ListNames())
        ComboBox_AddString(list, name.c_str());
    if (ComboBox_GetCount(list) == 0)
    {
        // The placeholder is selected in a disabled list, so it cannot be picked and loaded as a
        // preset.
        ComboBox_SetCurSel(list, ComboBox_AddString(list, L"No presets found."));
        EnableWindow(list, FALSE);
    }
    const std::wstring last = m_config.GetValue(kLastPreset);
    // This only shows the name. Selecting by message sends no CBN_SELCHANGE, so opening the page
    // does not load the preset over the player's present values.
    SelectPreset(last.empty() ? kManualPreset : last);
}

bool OvraConfigEqualizerDlg::SelectPreset(const std::wstring& name)
{
    const HWND list = GetItem(IDC_PRESETS);
    // The search covers the whole list and ignores case. If the name is missing, the selection
    // stays as it was.
    const int entry = ComboBox_FindStringExact(list, -1, name.c_str());
    return entry != CB_ERR && ComboBox_SetCurSel(list, entry) != CB_ERR;
}

void OvraConfigEqualizerDlg::LoadPreset()
{
    const std::wstring name = SelectedTextOf(GetItem(IDC_PRESETS));
    const std::optional<EqualizerBands> bands = m_presets.Load(name);
    // A preset without any band leaves the bars, the player and the stored name untouched.
    if (!bands)
        return;
    ShowBands(*bands);
    SendEqualizer();
    m_config.SetValue(kLastPreset, name);
}

} // namespace ovra
