#include "Config/Pages/OvraConfigOutputDlg.h"

#include "Core/OvraCore.h"
#include "Resources/PageIds.h"

#include <windowsx.h>

#include <algorithm>

namespace ovra {
namespace {

constexpr const wchar_t* kOutputs[] = {L"Auto Detect",      L"Direct Sound", L"Windows Multimedia WaveOut",
                                       L"ASIO Low latency", L"No Sound",     L"Wave Writer"};
constexpr const wchar_t* kSpeakerModes[] = {L"Windows Default",
                                            L"Mono",
                                            L"Stereo",
                                            L"Quadraphonic",
                                            L"Surround Sound",
                                            L"5.1 Surround Sound",
                                            L"7.1 Surround Sound",
                                            L"Prologic/Prologic2"};

// In the order of their buttons.
constexpr int kRates[] = {8000, 11025, 22050, 44100, 48000};

void Fill(HWND list, std::span<const wchar_t* const> entries, int selected)
{
    for (const wchar_t* entry : entries)
        ComboBox_AddString(list, entry);
    ComboBox_SetCurSel(list, std::max(selected, 0));
}

} // namespace

OvraConfigOutputDlg::OvraConfigOutputDlg(OvraCore& core, OvraPlayer& player)
    : OvraConfigBaseDlg(core, IDD_OUTPUT_PAGE), m_player(player)
{}

bool OvraConfigOutputDlg::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    FillDeviceList();
    FillHiddenControls();

    // Clearing a radio button takes its tab stop away; reached by the Tab key, it would report a click.
    SetChecked(IDC_16_BIT, !m_player.Get32BitMixing());
    SetChecked(IDC_32_BIT, m_player.Get32BitMixing());
    SetChecked(IDC_MONO, m_player.GetOutputMono());
    SetChecked(IDC_SOFTWARE_MIXING, m_player.GetSoftwareMixing());
    return OvraConfigBaseDlg::OnInitDialog(window, wParam, lParam);
}

// Disabled devices are left out, so each entry carries its device's number.
void OvraConfigOutputDlg::FillDeviceList()
{
    const HWND list = GetItem(IDC_DEVICES);
    ComboBox_ResetContent(list);
    for (int device = 1; device < m_player.GetDeviceCount(); ++device)
    {
        if (!m_player.IsDeviceEnabled(device))
            continue;
        const int entry = ComboBox_AddString(list, m_player.GetDeviceName(device).c_str());
        ComboBox_SetItemData(list, entry, device);
        if (entry == 0 || device == m_player.GetDriver())
            ComboBox_SetCurSel(list, entry);
    }
}

void OvraConfigOutputDlg::FillHiddenControls()
{
    Fill(GetItem(IDC_OUTPUTS), kOutputs, m_player.GetOutput());
    Fill(GetItem(IDC_SPEAKER_MODES), kSpeakerModes, m_player.GetSpeakerMode());
    const int* rate = std::ranges::find(kRates, m_player.GetMixRate());
    SetChecked(rate == std::end(kRates) ? IDC_RATE_44 : IDC_RATE_8 + static_cast<int>(rate - kRates), true);
}

template <typename T>
void OvraConfigOutputDlg::Restart(void (OvraPlayer::*set)(T), T value)
{
    m_player.Shutdown();
    (m_player.*set)(value);
    m_player.Initialise();
    m_player.Reload();
    m_core.RefreshDisplay(); // a paused player has stopped
}

bool OvraConfigOutputDlg::OnCommand(HWND, int id, HWND control, int code)
{
    if (code == BN_CLICKED)
        OnButton(id);
    else if (code == CBN_SELCHANGE)
        OnSelection(id, control);
    return true;
}

void OvraConfigOutputDlg::OnSelection(int id, HWND list)
{
    const int entry = ComboBox_GetCurSel(list);
    switch (id)
    {
    case IDC_DEVICES:
        return Restart(&OvraPlayer::SetDriver, static_cast<int>(ComboBox_GetItemData(list, entry)));
    case IDC_SPEAKER_MODES:
        return Restart(&OvraPlayer::SetSpeakerMode, entry == 0 ? -1 : entry);
    case IDC_OUTPUTS:
        Restart(&OvraPlayer::SetOutput, entry);
        return FillDeviceList();
    }
}

void OvraConfigOutputDlg::OnButton(int id)
{
    if (id == IDC_MONO)
        Restart(&OvraPlayer::SetOutputMono, IsChecked(id));
    else if (id == IDC_SOFTWARE_MIXING)
        Restart(&OvraPlayer::SetSoftwareMixing, IsChecked(id));
    else if (id == IDC_16_BIT || id == IDC_32_BIT)
        Restart(&OvraPlayer::Set32BitMixing, id == IDC_32_BIT);
    else if (id >= IDC_RATE_8 && id <= IDC_RATE_48)
        Restart(&OvraPlayer::SetMixRate, kRates[id - IDC_RATE_8]);
}

} // namespace ovra
