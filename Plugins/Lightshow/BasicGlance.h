// Lightshow's component: a window with an oscilloscope or a spectrum, and the same picture for the skins on request.
#pragma once

#include "Lightshow/GlanceWindow.h"

namespace ovra {

class BasicGlance final : public BaseComponent
{
public:
    explicit BasicGlance(OvraCoreBase* core);

    bool HandleMessage(ComponentMessage* message) override;

private:
    void CreateWindows() override;
    void AddMenuItems() override;
    void Shutdown() override;

    void OnGetVisDataSize(const ComponentMessage& message);
    void OnGetVisData(const ComponentMessage& message);
    void OnAlternateVis(const ComponentMessage&);

    // Null before "init" and after "kill".
    GlanceWindow* GetWindow() const { return static_cast<GlanceWindow*>(m_mainWindow.get()); }
};

} // namespace ovra
