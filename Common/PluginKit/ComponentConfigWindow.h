// The base of a component's options page. A page fills its controls in LoadSettings and stores them in SaveSettings,
// which only OK calls: Cancel writes nothing, and a closed page is never read.
#pragma once

#include "Framework/Windows/OvraWindow.h"
#include "PluginKit/ComponentConfig.h"

#include <span>

namespace ovra {

// A check box or radio button that stands for a setting.
struct BoundCheckBox
{
    int id;
    const wchar_t* name;
    bool checkedWhenUnset = false;
    const wchar_t* checkedText = L"true";
    const wchar_t* uncheckedText = L"false"; // null for a radio button: another one of its group writes
};

class ComponentConfigWindow : public OvraWindow
{
public:
    ComponentConfigWindow(OvraCoreBase* core, ComponentConfig& config) : OvraWindow(core), m_config(config) {}

    bool OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(HWND window, int id, HWND control, int code) override;
    bool OnDestroy(HWND window) override;
    void LoadSettings() override { UpdateControls(); }
    void SaveSettings() override { m_config.SetChanged(true); }

    // Enables and disables the controls that depend on others; called after every command.
    virtual void UpdateControls() {}

protected:
    void LoadCheckBoxes(std::span<const BoundCheckBox> boxes);
    void SaveCheckBoxes(std::span<const BoundCheckBox> boxes);

    // An unset value shows as the minimum.
    void LoadTrackBar(int id, std::wstring_view name, int minimum, int maximum);
    void SaveTrackBar(int id, std::wstring_view name);

    ComponentConfig& m_config;
};

} // namespace ovra
