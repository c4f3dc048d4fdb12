// The base of a version-4 options page. Its controls are filled when it opens and stored when it is confirmed.
#pragma once

#include "Prism/Framework/ComponentConfig.h"
#include "Prism/Framework/OvraWindow.h"

namespace ovra::v4 {

class ComponentConfigWindow : public OvraWindow
{
public:
    ComponentConfigWindow(OvraCoreBase& host, ComponentConfig& config) : OvraWindow(host), m_config(config) {}

    bool OnInitDialog() override;
    bool OnCommand(int id, HWND control, int code) override;
    void LoadSettings() override { UpdateControls(); }
    void SaveSettings() override { m_config.SetChanged(true); }

    virtual bool IsOpen() const { return m_hwnd != nullptr; }
    virtual void UpdateControls() {} // after every command

protected:
    ComponentConfig& m_config;
};

} // namespace ovra::v4
