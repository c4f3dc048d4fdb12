// The base of the configuration pages and of the file-information dialog: a dialog of the program's own module, with
// the core at hand and the background of a tab page.
#pragma once

#include "Framework/Windows/OvraWindow.h"

namespace ovra {

class OvraCore;

class OvraConfigBaseDlg : public OvraWindow
{
public:
    OvraConfigBaseDlg(OvraCore& core, int dialogId);

    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;

protected:
    OvraCore& m_core;
};

} // namespace ovra
