// The about box: name, version and credits.
#pragma once

#include "Framework/Windows/OvraWindow.h"

namespace ovra {

class OvraAboutDlg final : public OvraWindow
{
public:
    explicit OvraAboutDlg(OvraCoreBase& core);
    ~OvraAboutDlg() override { Close(); }

    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;

private:
    UniqueFont m_titleFont;
    UniqueFont m_versionFont;
    UniqueFont m_creditFont;
};

} // namespace ovra
