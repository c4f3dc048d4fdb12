// Prism's options page: the current skin, the window's opacity and its place. Every change acts at once, and Cancel
// takes none back.
#pragma once

#include "Prism/Framework/ComponentConfigWindow.h"
#include "Prism/Window/PrismWindow.h"

namespace ovra::v4 {

class PrismConfig final : public ComponentConfigWindow
{
public:
    PrismConfig(OvraCoreBase& host, ComponentConfig& config, std::shared_ptr<PrismWindow> window)
        : ComponentConfigWindow(host, config), m_window(std::move(window))
    {}

private:
    bool OnInitDialog() override;
    bool OnCommand(int id, HWND control, int code) override;
    bool OnTimer(UINT_PTR id) override;
    bool OnHScroll(HWND control, int code, int position) override;
    void UpdateControls() override;

    std::shared_ptr<PrismWindow> m_window;
};

} // namespace ovra::v4
