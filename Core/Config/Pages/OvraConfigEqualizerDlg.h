// The "Equalizer" page: ten bands, the two switches and the presets. The player holds the values, and the page follows
// it, since a skin's equaliser may change them too.
#pragma once

#include "Config/OvraConfigBaseDlg.h"
#include "Config/Pages/EqualizerPresets.h"
#include "Host/CoreConfig.h"

namespace ovra {

class OvraConfigEqualizerDlg final : public OvraConfigBaseDlg
{
public:
    explicit OvraConfigEqualizerDlg(OvraCore& core);

    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(HWND window, int id, HWND control, int code) override;
    bool OnVScroll(HWND control, int code, int position) override;
    bool OnTimer(UINT_PTR id) override;

private:
    void ShowPlayerState();
    void ShowBands(const EqualizerBands& bands);
    void SendEqualizer() const;

    void FillPresetList();
    bool SelectPreset(const std::wstring& name);
    void LoadPreset();

    CoreConfig m_config;
    EqualizerPresets m_presets;
};

} // namespace ovra
