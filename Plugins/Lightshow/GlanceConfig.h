// Lightshow's options page. The window reads what was saved on its next tick.
#pragma once

#include "Lightshow/GlanceWindow.h"

namespace ovra {

class GlanceConfig final : public ComponentConfigWindow
{
public:
    GlanceConfig(BaseComponent& owner, GlanceWindow& window)
        : ComponentConfigWindow(owner.GetCore(), owner.GetConfig()), m_window(window)
    {}

    void LoadSettings() override;
    void SaveSettings() override;
    void UpdateControls() override;

private:
    GlanceWindow& m_window;
};

} // namespace ovra
