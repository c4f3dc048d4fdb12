// Prism's skin chooser. It opens a skin in the main window, looks inside a pack of several, and deletes skins. The
// object lasts from "init" to "kill"; its dialog is made anew each time.
#pragma once

#include "Prism/Window/PrismWindow.h"
#include "SkinFiles/Previews/SkinBrowser.h"

namespace ovra::v4 {

class PrismChooseSkinDlg final : public OvraWindow
{
public:
    PrismChooseSkinDlg(OvraCoreBase& host, std::shared_ptr<PrismWindow> window)
        : OvraWindow(host), m_window(std::move(window))
    {}

private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool TranslateAccelerator(MSG* message) override;
    bool OnInitDialog() override;
    bool OnDestroy() override;
    bool OnCommand(int id, HWND control, int code) override;
    bool OnOK() override;

    void UpdateOkButton();
    void DeleteSelectedSkin();

    std::shared_ptr<PrismWindow> m_window;
    std::optional<SkinBrowser> m_browser; // while the dialog exists
};

} // namespace ovra::v4
