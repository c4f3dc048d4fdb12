// The "Output" page: the device and the mixing. Every change restarts the output. The page stores nothing; the core
// reads the values back from the player when it saves.
//
// Output driver, speaker set-up and rate have no effect on this player, so their controls are hidden.
#pragma once

#include "Config/OvraConfigBaseDlg.h"

namespace ovra {

class OvraPlayer;

class OvraConfigOutputDlg final : public OvraConfigBaseDlg
{
public:
    OvraConfigOutputDlg(OvraCore& core, OvraPlayer& player);

    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(HWND window, int id, HWND control, int code) override;

private:
    void FillDeviceList();
    void FillHiddenControls();
    void OnSelection(int id, HWND list);
    void OnButton(int id);

    template <typename T>
    void Restart(void (OvraPlayer::*set)(T), T value);

    OvraPlayer& m_player;
};

} // namespace ovra
