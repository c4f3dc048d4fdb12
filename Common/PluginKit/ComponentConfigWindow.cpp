/*
 * Carries settings between the component's ComponentConfig and the controls of its options page.
 */
#include "PluginKit/ComponentConfigWindow.h"

#include "Base/Text.h"

#include <commctrl.h>

namespace ovra {

bool ComponentConfigWindow::OnInitDialog(HWND window, WPARAM wParam, LPARAM lParam)
{
    SetIcon(kModuleIcon);
    return OvraWindow::OnInitDialog(window, wParam, lParam);
}

bool ComponentConfigWindow::OnCommand(HWND window, int id, HWND control, int code)
{
    // The base class may destroy the window on OK, so the controls are read before it gets the
    // command.
    if (id == IDOK)
        SaveSettings();
    UpdateControls();
    return OvraWindow::OnCommand(window, id, control, code);
}

bool ComponentConfigWindow::OnDestroy(HWND)
{
    ForgetWindow();
    return true;
}

void ComponentConfigWindow::LoadCheckBoxes(std::span<const BoundCheckBox> boxes)
{
    for (const BoundCheckBox& box : boxes)
    {
        const std::wstring value = m_config.GetValue(box.name);
        // The default counts only while nothing is stored: a box with checkedWhenUnset still loads
        // cleared from "false".
        SetChecked(box.id, value.empty() ? box.checkedWhenUnset : EqualsNoCase(value, box.checkedText));
    }
}

void ComponentConfigWindow::SaveCheckBoxes(std::span<const BoundCheckBox> boxes)
{
    for (const BoundCheckBox& box : boxes)
    {
        // A cleared radio button with null text writes nothing, so it can't overwrite what the
        // checked one stored under the same name.
        if (const wchar_t* text = IsChecked(box.id) ? box.checkedText : box.uncheckedText)
            m_config.SetValue(box.name, text);
    }
}

void ComponentConfigWindow::LoadTrackBar(int id, std::wstring_view name, int minimum, int maximum)
{
    // The range goes first because the control clamps the position to it: with 10 to 100, a stored
    // 150 shows as 100. Both limits must fit in 16 bits.
    SendMessageW(GetItem(id), TBM_SETRANGE, TRUE, MAKELPARAM(minimum, maximum));
    SendMessageW(GetItem(id), TBM_SETPOS, TRUE, m_config.GetInt(name));
}

void ComponentConfigWindow::SaveTrackBar(int id, std::wstring_view name)
{
    m_config.SetInt(name, static_cast<int>(SendMessageW(GetItem(id), TBM_GETPOS, 0, 0)));
}

} // namespace ovra
