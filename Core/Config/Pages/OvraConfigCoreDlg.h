// The "Settings" page: title format, start-up, volume and balance, update checks, crossfading and the taskbar button.
// Every change is stored and takes effect at once.
#pragma once

#include "Config/Dialogs/OvraConfigTrackTitleHelp.h"
#include "Config/OvraConfigBaseDlg.h"
#include "Host/CoreConfig.h"

namespace ovra {

class OvraPlayer;

class OvraConfigCoreDlg final : public OvraConfigBaseDlg
{
public:
    OvraConfigCoreDlg(OvraCore& core, OvraPlayer& player);

    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(HWND window, int id, HWND control, int code) override;
    bool OnHScroll(HWND control, int code, int position) override;
    bool OnTimer(UINT_PTR id) override;
    bool OnDestroy(HWND window) override;

private:
    void ShowStoredSettings();

    // What hot keys and skins can change while the page is open, and the state of the update check.
    void ShowLiveState();

    void OnCheckBox(int id);
    void OnTitleFormatChanged();
    void OnCrossfadeTimeEdited(int code);

    OvraPlayer& m_player;
    CoreConfig m_config;
    OvraConfigTrackTitleHelp m_help;
    bool m_filled = false; // until then, the changes in the boxes are the page's own
};

} // namespace ovra
