// Glance's options page. The window reads what was saved on its next tick.
#pragma once

#include "Prism/Framework/ComponentConfigWindow.h"

namespace ovra::v4 {

struct GlanceConfig final : ComponentConfigWindow
{
    using ComponentConfigWindow::ComponentConfigWindow;

    void LoadSettings() override;
    void SaveSettings() override;
    void UpdateControls() override;
};

} // namespace ovra::v4
